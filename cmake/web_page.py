#!/usr/bin/python3
"""Puts the browser build into one page: the page's HTML with its style, the
window's font (DejaVu Sans Condensed, regular and bold, cut down to the
characters of Latin-1 and a few more) and the program's WebAssembly (each in
base64, in an element of the head that the head's script reads: it makes the
fonts' faces and compiles the WebAssembly), and the program's script, all
inside the one file.

The WebAssembly goes in as one LZ4 block, made by the lz4 program at its
highest level, about half the size: the browser reads the page's characters
more slowly than the page's unpacker (web/unpack_block.c, in the page too)
unpacks them. The block is unpacked here as well, by unpack_block below, and
compared with the module, so a page whose block would not give the module
back is never written.

Usage: web_page.py PAGE.html PAGE.css HEAD.js PROGRAM.js PROGRAM.wasm UNPACKER.wasm
                   REGULAR.ttf BOLD.ttf LZ4 OUT.html
"""

import base64
import io
import struct
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the window's texts and a typed expression can hold: printable ASCII,
# Latin-1 and the typographic marks a paste may bring.
CHARACTERS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC, 0xFFFD]


def font_data(path):
    font = TTFont(path)
    options = subset.Options()
    options.flavor = "woff"
    options.hinting = False
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [0, 1, 2]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff"
    font.save(out)
    return base64.b64encode(out.getvalue()).decode("ascii")


# The LZ4 frame around the block (lz4's own format): its magic number, a
# flags byte, a block-size byte, the content size when the flags say so, and
# a header checksum; then each block's size (the top bit set for a block
# stored as it is), the block, and a size of 0 to end.
FRAME_MAGIC = b"\x04\x22\x4d\x18"
FLAG_CONTENT_SIZE = 0x08
BLOCK_STORED = 0x80000000


def lz4_block(lz4, data):
    """data packed as a single LZ4 block by the lz4 program."""
    # -B7: blocks of up to 4 MB, so the module is one block.
    frame = subprocess.run([lz4, "-q", "-12", "-B7", "--no-frame-crc", "-c"], input=data,
                           stdout=subprocess.PIPE, check=True).stdout
    if frame[:4] != FRAME_MAGIC:
        sys.exit("%s did not write an LZ4 frame" % lz4)
    at = 7 + (8 if frame[4] & FLAG_CONTENT_SIZE else 0)
    (size,) = struct.unpack_from("<I", frame, at)
    block = frame[at + 4:at + 4 + size]
    if size & BLOCK_STORED or frame[at + 4 + size:] != b"\0\0\0\0":
        sys.exit("%s did not pack the module as one block" % lz4)
    return block


def unpack_block(block):
    """The block's bytes, unpacked as the page's unpacker does."""
    out = bytearray()
    at = 0

    def count(n):
        nonlocal at
        if n == 15:
            while True:
                more = block[at]
                at += 1
                n += more
                if more != 255:
                    break
        return n

    while True:
        token = block[at]
        at += 1
        literals = count(token >> 4)
        out += block[at:at + literals]
        at += literals
        if at == len(block):
            return bytes(out)
        offset = block[at] | block[at + 1] << 8
        at += 2
        length = count(token & 15) + 4
        for _ in range(length):
            out.append(out[-offset])


def main():
    page, style, head_script, script, wasm, unpacker, regular, bold, lz4, out = sys.argv[1:11]
    text = open(page, encoding="utf-8").read()
    program = open(script, encoding="utf-8").read()
    # Inside a script element, "</script" would end it early.
    if "</script" in program.lower():
        sys.exit("%s holds </script, which would end the page's script early" % script)
    # In this order: the fields before the program's script hold no marker
    # (base64 has no braces); the script, which might, goes in last.
    module = open(wasm, "rb").read()
    block = lz4_block(lz4, module)
    if unpack_block(block) != module:
        sys.exit("the LZ4 block does not unpack to %s" % wasm)
    fields = {
        "head": open(head_script, encoding="utf-8").read(),
        "unpacker": base64.b64encode(open(unpacker, "rb").read()).decode("ascii"),
        "wasm_size": str(len(module)),
        "wasm": base64.b64encode(block).decode("ascii"),
        "font": font_data(regular),
        "font_bold": font_data(bold),
        "style": open(style, encoding="utf-8").read(),
        "script": program,
    }
    for name, value in fields.items():
        marker = "{{%s}}" % name
        if text.count(marker) != 1:
            sys.exit("%s must hold %s once" % (page, marker))
        before, after = text.split(marker)
        text = before + value + after
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
