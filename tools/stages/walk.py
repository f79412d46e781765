"""Walkthrough steps for a stage: joystick legs along straight lines the
navigation mesh allows, every turn a swipe on the look panel, and button
presses."""
import math

SPEED = 2.4    # the player's walking speed with the stick held full
BODY = 0.99    # where the player's capsule rests above the floor
CAMERA = 0.7   # the camera above the body
# The look panel turns the body by this much per pixel of swipe. Swipes keep
# to a band of the look panel (the right 65 % of a 1280 x 720 screen), left of
# the side buttons and below the stage's bars and pictures, and each turns at
# most this far.
SWIPE_DEGREES_PER_PIXEL = 12 / 60
MAX_SWIPE_TURN = (80, 30)
SWIPE_X = (540, 960)
SWIPE_Y = (180, 330)


class Walk:
    def __init__(self, start):
        self.x, self.z = start[0], start[2]
        self.yaw, self.pitch = 0.0, 0.0  # the look panel's own angles (its yaw is never wrapped)
        self.steps = []

    def turn(self, yaw, pitch):
        """Swipes on the look panel until the view has the given yaw and pitch."""
        d_yaw = (yaw - self.yaw + 180) % 360 - 180
        d_pitch = pitch - self.pitch
        while abs(d_yaw) > 0.01 or abs(d_pitch) > 0.01:
            dy = max(-MAX_SWIPE_TURN[0], min(MAX_SWIPE_TURN[0], d_yaw))
            dp = max(-MAX_SWIPE_TURN[1], min(MAX_SWIPE_TURN[1], d_pitch))
            px, pz = dy / SWIPE_DEGREES_PER_PIXEL, -dp / SWIPE_DEGREES_PER_PIXEL
            x0 = SWIPE_X[0] if px >= 0 else SWIPE_X[1]
            y0 = SWIPE_Y[1] if pz <= 0 else SWIPE_Y[0]
            self.steps.append({"drag": {"from": [x0, y0], "to": [round(x0 + px, 1), round(y0 + pz, 1)], "frames": 8}})
            self.yaw += dy
            self.pitch += dp
            d_yaw -= dy
            d_pitch -= dp

    def note(self, text):
        self.steps.append({"note": text})

    def walk(self, x, z):
        dx, dz = x - self.x, z - self.z
        self.turn(math.degrees(math.atan2(dx, dz)), 0)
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
        self.turn(yaw, pitch)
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
