#!/usr/bin/env python3
"""Draws the game's icon: a dark house with one lit window under a crescent moon.

Usage: draw_icon.py OUT.png [SIZE]   (SIZE defaults to 256)
"""
import struct
import sys
import zlib

SKY_TOP, SKY_LOW = (22, 18, 40), (58, 40, 70)
HOUSE, WINDOW, MOON = (8, 6, 12), (255, 196, 92), (232, 228, 206)
SAMPLES = 4  # per side of a pixel, for smooth edges


def inside_rounded_square(x, y, r=0.18):
    dx, dy = max(r - x, 0, x - (1 - r)), max(r - y, 0, y - (1 - r))
    return dx * dx + dy * dy <= r * r


def house(x, y):
    if 0.22 <= x <= 0.78 and 0.52 <= y <= 0.90:
        return True
    roof = 0.14 <= y <= 0.52 and abs(x - 0.5) <= (y - 0.14) / 0.38 * 0.36
    chimney = 0.64 <= x <= 0.71 and 0.22 <= y <= 0.40
    return roof or chimney


def window(x, y):
    return 0.42 <= x <= 0.58 and 0.60 <= y <= 0.74 and not (0.49 <= x <= 0.51 or 0.665 <= y <= 0.675)


def moon(x, y):
    lit = (x - 0.24) ** 2 + (y - 0.22) ** 2 <= 0.10 ** 2
    shade = (x - 0.29) ** 2 + (y - 0.19) ** 2 <= 0.085 ** 2
    return lit and not shade


def colour(x, y):
    if not inside_rounded_square(x, y):
        return None
    if window(x, y):
        return WINDOW
    if house(x, y):
        return HOUSE
    if moon(x, y):
        return MOON
    return tuple(round(a + (b - a) * y) for a, b in zip(SKY_TOP, SKY_LOW))


def pixel(px, py, size):
    rgb, alpha = [0, 0, 0], 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
            if c:
                rgb = [a + b for a, b in zip(rgb, c)]
                alpha += 1
    if not alpha:
        return (0, 0, 0, 0)
    return tuple(round(v / alpha) for v in rgb) + (round(255 * alpha / SAMPLES ** 2),)


def png(size):
    rows = b"".join(b"\0" + bytes(v for px in range(size) for v in pixel(px, py, size)) for py in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png(int(sys.argv[2]) if len(sys.argv) == 3 else 256))
