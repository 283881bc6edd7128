#!/usr/bin/env python3
"""Turns an 8-bit RGBA PNG (as rsvg-convert writes it) into a C++ header
holding its size and pixels, so a program carries the picture as a bitmap.

    png_to_header.py picture.png picture.h NAME
"""
import struct
import sys
import zlib


def read_rgba(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit(f"{path}: only 8-bit RGBA without interlacing is read")
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def main():
    source, target, name = sys.argv[1:4]
    width, height, pixels = read_rgba(source)
    lines = [", ".join(str(v) for v in pixels[i:i + 24]) for i in range(0, len(pixels), 24)]
    with open(target, "w") as out:
        out.write(f"// Made at build time from {source.rsplit('/', 1)[-1]}: edit the drawing, not this file.\n")
        out.write("#pragma once\n#include <cstdint>\n\n")
        out.write(f"inline constexpr int {name}Width = {width};\n")
        out.write(f"inline constexpr int {name}Height = {height};\n")
        out.write(f"// RGBA, rows top to bottom, opacity not premultiplied.\n")
        out.write(f"inline constexpr std::uint8_t {name}Pixels[] = {{\n    " + ",\n    ".join(lines) + "};\n")


main()
