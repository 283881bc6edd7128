#!/usr/bin/env python3
"""Turns an 8-bit RGBA PNG (as rsvg-convert writes it) into a C++ header
holding its size and pixels, so a program carries the picture as a bitmap.

    png_to_header.py picture.png picture.h NAME
"""
import os
import sys

# The project's PNG reader (the standard library alone).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))
import png_reader  # noqa: E402


def read_rgba(path):
    width, height, rows = png_reader.read_png_rgba(open(path, "rb").read())
    return width, height, bytes(v for row in rows for pixel in row for v in pixel)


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
