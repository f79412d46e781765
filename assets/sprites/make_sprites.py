#!/usr/bin/env python3
"""Draws the game's built-in UI sprites into this folder as PNG files.

The pictures are simple vector shapes (signed distance fields, anti-aliased
over one pixel) so they stay crisp at any canvas scale and need no artist:
the aiming pointer, the on-screen joystick ring and knob, the blood overlay,
the inventory slot and bag, one icon per inventory item, and the menus'
night backdrop, button plate and highlight frame. White shapes (pointer,
joystick, frame) are meant to be tinted by the Image colour.

Run from anywhere:  python3 assets/sprites/make_sprites.py
Only the Python standard library is used; output is the same on every run.
"""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    """pixels: list of rows (top first) of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- shapes: functions (x, y) -> signed distance in pixels (negative inside)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, hw, hh, radius=0.0, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = ca * px + sa * py, -sa * px + ca * py
        qx, qy = abs(px) - hw + radius, abs(py) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - width / 2
    return d


def polygon(points):
    """Convex or concave polygon (list of (x, y)), signed distance."""
    n = len(points)

    def d(x, y):
        best, inside = float("inf"), False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - t * vx, y - ay - t * vy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def coverage(dist):
    return max(0.0, min(1.0, 0.5 - dist))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def fill(self, shape, color, bounds=None):
        x0, y0, x1, y1 = bounds or (0, 0, self.w, self.h)
        r, g, b, a = color
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                k = coverage(shape(x + 0.5, y + 0.5)) * a
                if k <= 0:
                    continue
                dr, dg, db, da = row[x]
                out_a = k + da * (1 - k)
                mix = lambda s, d: (s * k + d * da * (1 - k)) / out_a
                row[x] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def save(self, name):
        write_png(os.path.join(HERE, name + ".png"), self.w, self.h, self.px)
        print("wrote", name + ".png")


class Shifted:
    """A canvas seen through a horizontal offset: shapes drawn at x land at
    x + dx, so a picture laid out for a narrower frame can be widened."""

    def __init__(self, canvas, dx):
        self.canvas, self.dx, self.w, self.h, self.px = canvas, dx, canvas.w, canvas.h, canvas.px

    def fill(self, shape, color, bounds=None):
        x0, y0, x1, y1 = bounds or (-self.dx, 0, self.w - self.dx, self.h)
        self.canvas.fill(lambda x, y: shape(x - self.dx, y), color, (x0 + self.dx, y0, x1 + self.dx, y1))

    def save(self, name):
        self.canvas.save(name)


def outlined(c, shape, color, outline=(0.08, 0.07, 0.06, 1.0), width=3.0):
    c.fill(lambda x, y: shape(x, y) - width, outline)
    c.fill(shape, color)


# ---- the sprites

def pointer_dot():
    c = Canvas(32, 32)
    c.fill(circle(16, 16, 13), (0, 0, 0, 0.5))
    c.fill(circle(16, 16, 10), (1, 1, 1, 1))
    c.save("pointer_dot")


def pointer_offer():
    # Something to use in view: a ring, not a dot, so the shape says it as well as the colour.
    c = Canvas(32, 32)
    c.fill(ring(16, 16, 11.5, 6), (0, 0, 0, 0.5))
    c.fill(ring(16, 16, 11.5, 3.5), (1, 1, 1, 1))
    c.save("pointer_offer")


def joystick():
    c = Canvas(256, 256)
    c.fill(circle(128, 128, 124), (1, 1, 1, 0.12))
    c.fill(ring(128, 128, 118, 8), (1, 1, 1, 0.55))
    for a in range(4):  # direction marks
        ang = a * math.pi / 2
        cx, cy = 128 + math.cos(ang) * 96, 128 + math.sin(ang) * 96
        c.fill(circle(cx, cy, 6), (1, 1, 1, 0.45))
    c.save("joystick_ring")
    k = Canvas(128, 128)
    k.fill(circle(64, 64, 60), (1, 1, 1, 0.35))
    k.fill(circle(64, 64, 46), (1, 1, 1, 0.75))
    k.save("joystick_knob")


def blood_overlay():
    w, h = 512, 288
    c = Canvas(w, h)
    rnd = random.Random(7)
    # Dark red vignette: opaque at the rim, clear in the middle.
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            v = max(0.0, min(1.0, (math.hypot(dx * 1.05, dy * 1.25) - 0.55) / 0.6))
            c.px[y][x] = (0.35, 0.0, 0.0, v * v * 0.9)
    # Splatters along the edges.
    for _ in range(38):
        side = rnd.random()
        if side < 0.5:
            x, y = rnd.uniform(0, w), rnd.choice([rnd.uniform(0, 40), rnd.uniform(h - 40, h)])
        else:
            x, y = rnd.choice([rnd.uniform(0, 60), rnd.uniform(w - 60, w)]), rnd.uniform(0, h)
        r = rnd.uniform(6, 26)
        col = (rnd.uniform(0.45, 0.65), 0.0, 0.02, rnd.uniform(0.7, 0.95))
        c.fill(circle(x, y, r), col, (int(x - r - 2), int(y - r - 2), int(x + r + 3), int(y + r + 3)))
        for _ in range(rnd.randint(2, 6)):  # droplets around each splat
            a, d = rnd.uniform(0, 2 * math.pi), r + rnd.uniform(4, 22)
            dx, dy, dr = x + math.cos(a) * d, y + math.sin(a) * d, rnd.uniform(1.5, 5)
            c.fill(circle(dx, dy, dr), col, (int(dx - 8), int(dy - 8), int(dx + 9), int(dy + 9)))
        if y < 60 and rnd.random() < 0.6:  # a run dripping down from the top
            length = rnd.uniform(20, 70)
            c.fill(segment(x, y, x, y + length, rnd.uniform(3, 6)), col,
                   (int(x - 6), int(y - 2), int(x + 7), int(y + length + 6)))
    c.save("blood_overlay")


def inventory_slot():
    c = Canvas(128, 128)
    c.fill(box(64, 64, 60, 60, 14), (0.0, 0.0, 0.0, 0.55))
    c.fill(minus(box(64, 64, 60, 60, 14), box(64, 64, 55, 55, 10)), (0.85, 0.8, 0.7, 0.8))
    c.save("inventory_slot")


def icon(name, draw):
    c = Canvas(128, 128)
    draw(c)
    c.save(name)


def key(c, color=(0.9, 0.72, 0.2, 1)):
    shape = union(minus(circle(38, 64, 22), circle(38, 64, 10)), box(80, 64, 36, 7),
                  box(104, 76, 5, 10), box(90, 76, 5, 8))
    outlined(c, shape, color)


def safe_key(c):
    key(c, (0.75, 0.78, 0.82, 1))


def hammer(c):
    outlined(c, box(64, 74, 8, 44, 3, 0.5), (0.55, 0.35, 0.18, 1))
    outlined(c, box(82, 38, 30, 12, 3, 0.5), (0.55, 0.57, 0.6, 1))


def flashlight(c):
    outlined(c, box(58, 70, 38, 13, 4, -0.5), (0.2, 0.22, 0.25, 1))
    outlined(c, box(92, 42, 14, 20, 3, -0.5), (0.35, 0.37, 0.4, 1))
    c.fill(box(98, 36, 4, 14, 2, -0.5), (1.0, 0.95, 0.6, 1))


def battery(c):
    outlined(c, box(60, 64, 38, 20, 5), (0.15, 0.15, 0.15, 1))
    c.fill(box(40, 64, 16, 16, 3), (0.9, 0.65, 0.1, 1))
    outlined(c, box(104, 64, 6, 9, 2), (0.7, 0.7, 0.7, 1))


def screwdriver(c):
    outlined(c, box(44, 84, 28, 11, 5, 0.78), (0.85, 0.2, 0.15, 1))
    outlined(c, segment(62, 64, 104, 22, 7), (0.7, 0.72, 0.75, 1))


def book(c):
    outlined(c, box(64, 64, 34, 44, 4), (0.45, 0.25, 0.15, 1))
    c.fill(box(70, 64, 24, 36, 2), (0.92, 0.88, 0.78, 1))
    for i in range(4):
        c.fill(box(70, 44 + i * 12, 16, 2), (0.3, 0.3, 0.3, 1))


def plunger(c):
    outlined(c, box(64, 48, 5, 38, 2), (0.55, 0.35, 0.18, 1))
    outlined(c, minus(circle(64, 108, 30), box(64, 126, 40, 14)), (0.75, 0.12, 0.1, 1))


def gear(c):
    teeth = [box(64 + math.cos(a) * 40, 64 + math.sin(a) * 40, 8, 8, 2, a)
             for a in (i * math.pi / 4 for i in range(8))]
    shape = minus(union(circle(64, 64, 36), *teeth), circle(64, 64, 12))
    outlined(c, shape, (0.6, 0.6, 0.55, 1))


def wire_cutter(c):
    outlined(c, segment(40, 100, 70, 56, 12), (0.9, 0.5, 0.1, 1))
    outlined(c, segment(88, 100, 58, 56, 12), (0.9, 0.5, 0.1, 1))
    outlined(c, union(segment(64, 60, 52, 20, 8), segment(64, 60, 76, 20, 8)), (0.6, 0.62, 0.66, 1))


def nail_gun(c):
    outlined(c, box(58, 50, 40, 16, 5), (0.95, 0.75, 0.1, 1))
    outlined(c, box(40, 84, 10, 26, 4, 0.25), (0.2, 0.2, 0.22, 1))
    outlined(c, box(104, 50, 8, 8, 2), (0.5, 0.5, 0.52, 1))


def bag(c):
    outlined(c, ring(64, 40, 18, 7), (0.35, 0.22, 0.12, 1))
    outlined(c, box(64, 80, 40, 34, 12), (0.5, 0.32, 0.18, 1))
    c.fill(box(64, 70, 30, 3), (0.35, 0.22, 0.12, 1))


# ---- menus

def menu_backdrop():
    """The house on its hill at night: sky, moon, stars, dead trees, one lit
    window. Drawn wider and taller than any screen shows, centred, so every
    aspect ratio crops it instead of stretching it."""
    w, h = 1200, 780
    c = Shifted(Canvas(w, h), (w - 900) // 2)  # drawn in a 900-wide frame, centred
    rnd = random.Random(13)
    horizon = 560
    for y in range(h):
        t = min(1.0, y / horizon)
        sky = (0.015 + 0.07 * t * t, 0.015 + 0.045 * t * t, 0.04 + 0.05 * t * t, 1.0)
        c.px[y] = [sky] * w
    for _ in range(210):  # stars, fewer towards the haze of the horizon
        x, y = rnd.uniform(-c.dx, w - c.dx), rnd.uniform(0, horizon - 80)
        r = rnd.uniform(0.5, 1.3)
        c.fill(circle(x, y, r), (0.8, 0.8, 0.9, rnd.uniform(0.25, 0.8) * (1 - y / horizon)),
               (int(x - 3), int(y - 3), int(x + 4), int(y + 4)))
    mx, my = 640, 150
    for y in range(my - 150, my + 150):  # moon glow
        for x in range(mx - 150, mx + 150):
            d = math.hypot(x - mx, y - my)
            k = max(0.0, 1 - d / 150) ** 2 * 0.35
            r, g, b, a = c.px[y][x + c.dx]
            c.px[y][x + c.dx] = (r + (0.55 - r) * k, g + (0.52 - g) * k, b + (0.45 - b) * k, a)
    c.fill(circle(mx, my, 44), (0.86, 0.84, 0.74, 1), (mx - 50, my - 50, mx + 50, my + 50))
    c.fill(circle(mx - 14, my + 8, 9), (0.74, 0.72, 0.64, 1), (mx - 30, my - 10, mx + 2, my + 26))
    c.fill(circle(mx + 16, my - 14, 6), (0.76, 0.74, 0.65, 1), (mx, my - 28, mx + 30, my))
    ink = (0.01, 0.01, 0.015, 1)
    # The hill and the house on it.
    c.fill(lambda x, y: (horizon - 5 - 45 * math.cos((x - 450) / 300.0)) - y, ink)
    house = union(
        box(450, 455, 150, 90),                                   # main body
        polygon([(285, 372), (615, 372), (450, 250)]),            # gable roof
        box(330, 380, 42, 160),                                   # tower
        polygon([(280, 225), (380, 225), (330, 120)]),            # tower spire
        box(540, 300, 14, 50),                                    # chimney
        box(450, 548, 230, 12),                                   # porch floor
        box(450, 520, 110, 8),                                    # porch roof
    )
    c.fill(house, ink, (200, 100, 700, 600))
    for px in (355, 545):  # porch posts
        c.fill(box(px, 535, 4, 18), ink)
    lit = (0.95, 0.62, 0.22, 1)
    dark = (0.07, 0.07, 0.1, 1)
    for cx, cy, col in [(330, 300, lit), (400, 430, dark), (500, 430, dark), (450, 335, dark), (330, 420, dark)]:
        c.fill(box(cx, cy, 13, 20), col, (cx - 16, cy - 23, cx + 17, cy + 24))
        c.fill(box(cx, cy, 1.2, 20), ink, (cx - 3, cy - 23, cx + 4, cy + 24))
        c.fill(box(cx, cy, 13, 1.2), ink, (cx - 16, cy - 3, cx + 17, cy + 4))
    for y in range(250, 350):  # the lit window's glow
        for x in range(280, 380):
            d = math.hypot(x - 330, y - 300)
            k = max(0.0, 1 - d / 50) ** 2 * 0.25
            r, g, b, a = c.px[y][x + c.dx]
            c.px[y][x + c.dx] = (r + (0.95 - r) * k, g + (0.55 - g) * k, b + (0.2 - b) * k, a)

    def tree(x, y, height, lean, depth=4, width=9.0):
        tx, ty = x + lean, y - height
        c.fill(segment(x, y, tx, ty, width), ink,
               (int(min(x, tx) - width), int(ty - width), int(max(x, tx) + width), int(y + width)))
        if depth:
            for side in (-1, 1):
                tree(tx, ty, height * rnd.uniform(0.55, 0.7), lean * 0.5 + side * height * rnd.uniform(0.3, 0.6),
                     depth - 1, width * 0.62)

    tree(120, 640, 120, -10)
    tree(790, 620, 105, 14)
    tree(40, 700, 150, 8)
    tree(-90, 660, 130, -6)
    tree(1000, 680, 140, 10)
    for y in range(470, h):  # ground fog
        k = max(0.0, 1 - abs(y - 590) / 110.0) * 0.22
        row = c.px[y]
        for x in range(w):
            r, g, b, a = row[x]
            kk = k * (0.7 + 0.3 * math.sin(x / 57.0 + y / 31.0))
            row[x] = (r + (0.3 - r) * kk, g + (0.3 - g) * kk, b + (0.34 - b) * kk, a)
    c.save("menu_backdrop")


def ui_button():
    """A worn dark plate with a thin bone-coloured rim; drawn at the buttons'
    usual 360 x 56 proportion so stretching barely shows."""
    w, h = 360, 56
    c = Canvas(w, h)
    c.fill(box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8), (0.06, 0.045, 0.04, 0.92))
    c.fill(minus(box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8), box(w / 2, h / 2, w / 2 - 3, h / 2 - 3, 6)),
           (0.62, 0.55, 0.45, 0.7))
    rnd = random.Random(5)
    for _ in range(40):  # scuffs
        x, y = rnd.uniform(8, w - 8), rnd.uniform(6, h - 6)
        c.fill(segment(x, y, x + rnd.uniform(-14, 14), y + rnd.uniform(-3, 3), 1.2), (0.3, 0.26, 0.22, 0.25))
    c.save("ui_button")


def ui_frame():
    """The highlight frame that jumps to the chosen menu entry (tinted)."""
    w, h = 380, 72
    c = Canvas(w, h)
    outer = box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 12)
    c.fill(minus(outer, box(w / 2, h / 2, w / 2 - 5, h / 2 - 5, 8)), (1, 1, 1, 1))
    c.save("ui_frame")


def main():
    menu_backdrop()
    ui_button()
    ui_frame()
    pointer_dot()
    pointer_offer()
    joystick()
    blood_overlay()
    inventory_slot()
    for name, draw in [("item_key", key), ("item_safekey", safe_key), ("item_hammer", hammer),
                       ("item_flashlight", flashlight), ("item_battery", battery),
                       ("item_screwdriver", screwdriver), ("item_book", book), ("item_plunger", plunger),
                       ("item_gear", gear), ("item_wirecutter", wire_cutter), ("item_nailgun", nail_gun),
                       ("item_bag", bag)]:
        icon(name, draw)


if __name__ == "__main__":
    main()
