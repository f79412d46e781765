#!/usr/bin/env python3
"""Draws the game's built-in UI sprites into this folder as PNG files.

The pictures are simple vector shapes (signed distance fields, anti-aliased
over one pixel) so they stay crisp at any canvas scale and need no artist:
the aiming pointer, the on-screen joystick ring and knob, the blood overlay,
the inventory slot and bag, and one icon per inventory item. White shapes
(pointer, joystick) are meant to be tinted by the Image colour.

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


def outlined(c, shape, color, outline=(0.08, 0.07, 0.06, 1.0), width=3.0):
    c.fill(lambda x, y: shape(x, y) - width, outline)
    c.fill(shape, color)


# ---- the sprites

def pointer_dot():
    c = Canvas(32, 32)
    c.fill(circle(16, 16, 13), (0, 0, 0, 0.5))
    c.fill(circle(16, 16, 10), (1, 1, 1, 1))
    c.save("pointer_dot")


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


def main():
    pointer_dot()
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
