"""Walkthrough steps the level generators share: every leg walked with the
joystick along the navigation mesh (the runner's walkTo step), every turn a
swipe on the look panel computed from where the view faces, every view aimed
so that the look ray passes the prop, and the buttons the scan then offers
pressed. Nothing here moves or turns the body by hand: the body stands
wherever its own walk brought it."""
import math
from collections import namedtuple

BODY = 0.99     # where the player's capsule centre rests above the floor
CAMERA = 0.7    # the camera above the body's centre; it pitches with the body
# How close a leg must end to its spot: the views aimed from the spot then
# miss the prop by no more than a few centimetres.
WITHIN = 0.025

# A level's look panel: degrees of turn per pixel of swipe, the largest turn
# one swipe makes (yaw, pitch), and the band of the screen (x, y ranges in
# pixels from the bottom left) where swipes start and end. A finger turns the
# view only while it is over the panel itself, so the band keeps clear of
# every button, hint and bar drawn over the panel, shown or not.
LookPanel = namedtuple("LookPanel", "degrees_per_pixel max_turn x y")
# The stages' panel: the right 65 % of a 1280 x 720 screen, left of the side
# buttons and above their inventory bar.
STAGE_PANEL = LookPanel(12 / 60, (80, 30), (540, 960), (180, 330))
# The house's: the hints, the caption and the inventory's heading sit in the
# lower half, the side buttons right of 1000, the torch switch and the pause
# button near the top.
HOUSE_PANEL = LookPanel(12 / 60, (80, 30), (500, 940), (380, 530))


class Walk:
    def __init__(self, start, panel, yaw=0.0, floor=0.0):
        self.x, self.z, self.floor = start[0], start[2], floor
        # The look panel's own angles: it starts from the body's facing and
        # never wraps its yaw.
        self.yaw, self.pitch = yaw, 0.0
        self.panel = panel
        self.steps = []

    # ---- plain steps
    def add(self, *steps):
        self.steps += steps

    def note(self, text):
        self.steps.append({"note": text})

    def frames(self, n):
        self.steps.append({"frames": n})

    def wait(self, seconds):
        self.steps.append({"seconds": seconds})

    def expect(self, **what):
        self.steps.append({"expect": what})

    def until(self, timeout=1, **what):
        self.steps.append({"until": what, "timeout": timeout})

    def press(self, path):
        self.steps.append({"press": path})
        self.steps.append({"frames": 1})

    def slot(self, i):
        """The inventory bar's slot i: the item in hand (or out of it)."""
        self.press("Canvas/HUD/Inventory/Slot%d/Button" % i)

    # ---- walking and looking
    def walk(self, x, z, floor=None, within=WITHIN, timeout=None):
        """The joystick walks the body along the mesh to (x, z), on `floor`
        when the leg changes floors; the facing stays as it is."""
        if floor is not None:
            self.floor = floor
        step = {"walkTo": [round(x, 3), round(self.floor, 3), round(z, 3)], "within": within}
        if timeout is not None:
            step["timeout"] = timeout
        self.steps.append(step)
        self.x, self.z = x, z

    def route(self, *points):
        for p in points:
            self.walk(*p)

    def turn(self, yaw, pitch):
        """Swipes on the look panel until the view has the given yaw and pitch."""
        p = self.panel
        d_yaw = (yaw - self.yaw + 180) % 360 - 180
        d_pitch = pitch - self.pitch
        while abs(d_yaw) > 0.01 or abs(d_pitch) > 0.01:
            dy = max(-p.max_turn[0], min(p.max_turn[0], d_yaw))
            dp = max(-p.max_turn[1], min(p.max_turn[1], d_pitch))
            px, pz = dy / p.degrees_per_pixel, -dp / p.degrees_per_pixel
            x0 = p.x[0] if px >= 0 else p.x[1]
            y0 = p.y[1] if pz <= 0 else p.y[0]
            self.steps.append({"drag": {"from": [x0, y0], "to": [round(x0 + px, 1), round(y0 + pz, 1)], "frames": 8}})
            self.yaw += dy
            self.pitch += dp
            d_yaw -= dy
            d_pitch -= dp

    def resync(self):
        """A swipe right and back: the panel puts the body back on its own
        angles (after a capture turned the view toward the enemy)."""
        yaw, pitch = self.yaw, self.pitch
        self.turn(yaw + 20, pitch)
        self.turn(yaw, pitch)

    def aim(self, target):
        """The view's yaw and pitch that put the look ray through target. The
        camera sits CAMERA above the body's centre and pitches with it, so the
        ray passes the target when h sin p + v cos p = CAMERA."""
        dx, dz = target[0] - self.x, target[2] - self.z
        h, v = math.hypot(dx, dz), target[1] - (self.floor + BODY)
        yaw = math.degrees(math.atan2(dx, dz)) % 360
        pitch = math.degrees(math.asin(CAMERA / math.hypot(h, v)) - math.atan2(v, h))
        return yaw, pitch

    def look(self, target, until=None, timeout=1):
        self.turn(*self.aim(target))
        if until:
            self.steps.append({"until": until, "timeout": timeout})

    def offer(self, target, button):
        """Look at target until the scan offers button, then press it."""
        self.look(target, {"shown": ["Canvas/Buttons/" + button]})
        self.press("Canvas/Buttons/" + button)

    def take(self, target, name):
        """Look at an inventory item until it is taken into the bag."""
        self.look(target, {"hidden": [name]})
