"""Walkthrough steps for a stage: joystick legs along straight lines the
navigation mesh allows, views turned onto props, and button presses."""
import math

SPEED = 2.4    # the player's walking speed with the stick held full
BODY = 0.99    # where the player's capsule rests above the floor
CAMERA = 0.7   # the camera above the body


class Walk:
    def __init__(self, start):
        self.x, self.z = start[0], start[2]
        self.steps = []

    def note(self, text):
        self.steps.append({"note": text})

    def walk(self, x, z):
        dx, dz = x - self.x, z - self.z
        yaw = math.degrees(math.atan2(dx, dz)) % 360
        self.steps.append({"place": "Player", "rotation": [0, round(yaw, 1), 0]})
        self.steps.append({"axis": {"Vertical": 1}, "seconds": round(math.hypot(dx, dz) / SPEED, 3)})
        self.steps.append({"axis": {"Vertical": 0}, "frames": 5})
        self.x, self.z = x, z
        at = [round(x, 3), BODY, round(z, 3)]
        self.steps.append({"expect": {"position": {"Player": {"at": at, "within": 0.5, "axes": "xz"}}}})
        # Settle exactly on the planned spot so that the views below aim true.
        self.steps.append({"place": "Player", "position": at})
        self.steps.append({"frames": 2})

    def look(self, target, until=None, timeout=1):
        # The camera sits CAMERA above the body and pitches with it, so the
        # ray from it passes the target when h sin p + v cos p = CAMERA.
        dx, dz = target[0] - self.x, target[2] - self.z
        h, v = math.hypot(dx, dz), target[1] - BODY
        yaw = math.degrees(math.atan2(dx, dz)) % 360
        pitch = math.degrees(math.asin(CAMERA / math.hypot(h, v)) - math.atan2(v, h))
        self.steps.append({"place": "Player", "rotation": [round(pitch, 1), round(yaw, 1), 0]})
        if until:
            self.steps.append({"until": until, "timeout": timeout})

    def offer(self, target, button):
        """Look at target until the scan offers button, then press it."""
        self.look(target, {"shown": ["Canvas/Buttons/" + button]})
        self.press("Canvas/Buttons/" + button)

    def press(self, path):
        self.steps.append({"press": path})
        self.steps.append({"frames": 1})

    def expect(self, **what):
        self.steps.append({"expect": what})

    def until(self, timeout=1, **what):
        self.steps.append({"until": what, "timeout": timeout})

    def wait(self, seconds):
        self.steps.append({"seconds": seconds})
