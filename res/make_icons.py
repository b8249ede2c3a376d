#!/usr/bin/env python3
"""Draws the program's icon: a page with a growing bar, in the 16 standard colours, from its
own 16-unit grid at each size the desktops ask for, so that every pixel is one of those
colours at every size. Writes Trelvane.ico (the pictures up to 64 pixels at 4 bits per
pixel, the 256-pixel one as PNG, as Windows expects), a PNG of each size for the desktop's
icon theme and trelvane-icon.h, every size for the Linux program. Run it again after
changing the drawing; the outputs are committed."""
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
    # The fine lines (the fold, the text, the gauge's outline) are one pixel up to 32 pixels
    # and grow with the picture above, so that they keep their weight.
    line = max(1, size // 32)
    px = [[CLEAR] * size for _ in range(size)]

    def edge(units, pixels=0):
        return int(units * s) + pixels

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = colour

    def unit_rect(x0, y0, x1, y1, colour):
        rect(edge(x0), edge(y0), edge(x1), edge(y1), colour)

    # The page, with its top right corner folded over.
    unit_rect(2, 0, 12, 16, BLACK)
    unit_rect(2, 0, 9, 1, BLACK)
    unit_rect(3, 1, 11, 15, WHITE)
    fold = edge(3)
    corner = edge(12) - fold
    for i in range(fold):
        for x in range(corner + i, edge(12)):
            px[i][x] = CLEAR
        for x in range(corner + i, min(corner + i + line, edge(12))):
            px[i][x] = BLACK
    rect(corner, fold, corner + fold, fold + line, BLACK)
    rect(corner, 0, corner + line, fold, BLACK)
    for y in range(line, fold):
        for x in range(corner + line, corner + y):
            px[y][x] = SILVER
    # Lines of text.
    for row in (4, 6, 8):
        unit_rect(4, row, 10 if row != 4 else 8, row + 0.5 if size > 16 else row + 1, GRAY)
    # The gauge: an outlined box with a band of growth, reaching past the page's edge.
    unit_rect(5, 10, 16, 15, BLACK)
    inner_left, inner_top = edge(5, line), edge(10, line)
    rect(inner_left, inner_top, edge(16, -line), edge(15, -line), SILVER)
    rect(inner_left, inner_top, edge(12), edge(15, -line), GREEN)
    rect(inner_left, inner_top, edge(12), edge(11, line if size > 16 else 0), LIME)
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
    # 256 does not fit the directory's size byte: 0 stands for it, and a PNG for the bitmap.
    entries = [(png(px), 0, 0, 32) if len(px) == 256 else (bmp_entry(px), len(px), 16, 4)
               for px in pictures]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for data, size, colours, bits in entries:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for data, _, _, _ in entries)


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


def header(pictures):
    """The pictures for the Linux program: a character a pixel, " " clear and "a" to "p" the
    colours, which the program turns into pixels with no parser and no image plugin."""
    out = ["// Written by make_icons.py: the program's icon at every size, smallest first.",
           "#pragma once", "", "// clang-format off", "namespace trelvane::icon {", "",
           "// 0xAARRGGBB of \"a\" to \"p\".",
           "inline constexpr unsigned Palette[] = {"]
    out += ["    0xFF%02X%02X%02Xu," % colour for colour in PALETTE]
    out += ["};", "", "struct TPicture {", "    int size;",
            "    // size rows of size characters each, top row first.",
            "    const char* pixels;", "};", ""]
    for px in pictures:
        out.append("inline constexpr char Pixels%d[] =" % len(px))
        rows = ['    "%s"' % "".join(" " if c is CLEAR else chr(ord("a") + c) for c in row)
                for row in px]
        out += rows[:-1] + [rows[-1] + ";", ""]
    out.append("inline constexpr TPicture Pictures[] = {")
    out += ["    {%d, Pixels%d}," % (len(px), len(px)) for px in pictures]
    out += ["};", "", "} // namespace trelvane::icon", "// clang-format on", ""]
    return "\n".join(out)


# The sizes of the icon theme; Windows takes its own choice of them.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 64, 256)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = [draw(size) for size in SIZES]
    with open(os.path.join(here, "Trelvane.ico"), "wb") as f:
        f.write(ico([px for px in pictures if len(px) in ICO_SIZES]))
    for px in pictures:
        with open(os.path.join(here, "trelvane-%d.png" % len(px)), "wb") as f:
            f.write(png(px))
    with open(os.path.join(here, "trelvane-icon.h"), "w") as f:
        f.write(header(pictures))


if __name__ == "__main__":
    main()
