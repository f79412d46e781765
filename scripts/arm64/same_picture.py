#!/usr/bin/env python3
"""Compares two PNG captures of the same frame (8-bit RGB or RGBA, as the game
writes them) and fails when they differ by more than rounding: two builds'
software GL (x86-64 and arm64 llvmpipe) may round a few levels apart, never
more. Only the standard library, so it runs wherever scripts/setup ran."""
import struct
import sys
import zlib

MEAN_LIMIT, PIXEL_LIMIT = 2.0, 24  # levels of 255


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, b"".join(rows)


def main():
    (w1, h1, bpp1, one), (w2, h2, bpp2, two) = load(sys.argv[1]), load(sys.argv[2])
    if (w1, h1) != (w2, h2):
        sys.exit(f"different sizes: {w1} x {h1} and {w2} x {h2}")
    total = worst = 0
    for i in range(w1 * h1):
        d = max(abs(one[i * bpp1 + k] - two[i * bpp2 + k]) for k in range(3))
        total += d
        worst = max(worst, d)
    mean = total / (w1 * h1)
    print(f"{w1} x {h1}: mean difference {mean:.2f}, largest {worst} (of 255)")
    if mean > MEAN_LIMIT or worst > PIXEL_LIMIT:
        sys.exit("the pictures differ")


if __name__ == "__main__":
    main()
