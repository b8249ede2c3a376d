#!/usr/bin/env python3
"""Draws the program's icon: a page with a growing bar, at 16x16 and 32x32 in the 16
standard colours, and writes Trelvane.ico (both pictures, 4 bits per pixel), a PNG of each
for the desktop's icon theme and an XPM of each for the Linux program, which Qt reads
without its image plugins. Run it again after changing the drawing; the outputs are
committed."""
import os
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREEN, NAVY, TEAL, SILVER, GRAY, LIME, WHITE = 0, 2, 4, 6, 7, 8, 10, 15
CLEAR = None


def draw(size):
    s = size / 16.0
    px = [[CLEAR] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = colour

    # The page, with its top right corner folded over.
    rect(2, 0, 12, 16, BLACK)
    rect(2, 0, 9, 1, BLACK)
    rect(3, 1, 11, 15, WHITE)
    fold = int(3 * s)
    for i in range(fold):
        for x in range(int(12 * s) - fold + i, int(12 * s)):
            px[i][x] = CLEAR
        px[i][int(12 * s) - fold + i] = BLACK
    for i in range(fold):
        px[fold][int(12 * s) - fold + i] = BLACK
        px[i][int(12 * s) - fold] = BLACK
    for y in range(1, fold):
        for x in range(int(12 * s) - fold + 1, int(12 * s) - fold + y):
            px[y][x] = SILVER
    # Lines of text.
    for row in (4, 6, 8):
        rect(4, row, 10 if row != 4 else 8, row + 0.5 if size > 16 else row + 1, GRAY)
    # The gauge: an outlined box with a band of growth, reaching past the page's edge.
    rect(5, 10, 16, 15, BLACK)
    rect(5 + 1 / s, 10 + 1 / s, 16 - 1 / s, 15 - 1 / s, SILVER)
    rect(5 + 1 / s, 10 + 1 / s, 12, 15 - 1 / s, GREEN)
    rect(5 + 1 / s, 10 + 1 / s, 12, 11 + (1 / s if size > 16 else 0), LIME)
    return px


def bmp_entry(px):
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colour_rows = []
    mask_rows = []
    for row in reversed(px):
        nibbles = [BLACK if c is CLEAR else c for c in row]
        data = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colour_rows.append(data + b"\0" * (-len(data) % 4))
        bits = 0
        mask = bytearray()
        for i, c in enumerate(row):
            bits = (bits << 1) | (1 if c is CLEAR else 0)
            if i % 8 == 7:
                mask.append(bits)
                bits = 0
        mask_rows.append(bytes(mask) + b"\0" * (-len(mask) % 4))
    return header + palette + b"".join(colour_rows) + b"".join(mask_rows)


def ico(pictures):
    entries = [bmp_entry(px) for px in pictures]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for px, data in zip(pictures, entries):
        out += struct.pack("<BBBBHHII", len(px), len(px), 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(entries)


def png(px):
    size = len(px)
    raw = b""
    for row in px:
        raw += b"\0" + b"".join(
            bytes((0, 0, 0, 0)) if c is CLEAR else bytes(PALETTE[c] + (255,)) for c in row)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def xpm(px):
    size = len(px)
    name = "trelvane_%d_xpm" % size
    keys = "0123456789abcdef"
    used = sorted({c for row in px for c in row if c is not None})
    lines = ['"%d %d %d 1",' % (size, size, len(used) + 1), '"  c None",']
    for c in used:
        lines.append('"%s c #%02X%02X%02X",' % ((keys[c],) + PALETTE[c]))
    rows = ['"%s"' % "".join(" " if c is None else keys[c] for c in row) for row in px]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    return ("/* XPM */\n/* Written by make_icons.py. */\nstatic const char* const %s[] = {\n"
            % name + "".join("    %s\n" % line for line in lines) + "};\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = [draw(16), draw(32)]
    with open(os.path.join(here, "Trelvane.ico"), "wb") as f:
        f.write(ico(pictures))
    for px in pictures:
        with open(os.path.join(here, "trelvane-%d.png" % len(px)), "wb") as f:
            f.write(png(px))
        with open(os.path.join(here, "trelvane-%d.xpm" % len(px)), "w") as f:
            f.write(xpm(px))


if __name__ == "__main__":
    main()
