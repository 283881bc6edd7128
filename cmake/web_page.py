#!/usr/bin/python3
"""Puts the browser build into one page: the page's HTML with its style, the
window's font (DejaVu Sans Condensed, regular and bold, cut down to the
characters of Latin-1 and a few more) and the program's WebAssembly (each in
base64, in an element of the head that the head's script reads: it makes the
fonts' faces and compiles the WebAssembly), and the program's script, all
inside the one file.

Usage: web_page.py PAGE.html PAGE.css HEAD.js PROGRAM.js PROGRAM.wasm REGULAR.ttf BOLD.ttf OUT.html
"""

import base64
import io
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


def main():
    page, style, head_script, script, wasm, regular, bold, out = sys.argv[1:9]
    text = open(page, encoding="utf-8").read()
    program = open(script, encoding="utf-8").read()
    # Inside a script element, "</script" would end it early.
    if "</script" in program.lower():
        sys.exit("%s holds </script, which would end the page's script early" % script)
    # In this order: the fields before the program's script hold no marker
    # (base64 has no braces); the script, which might, goes in last.
    fields = {
        "head": open(head_script, encoding="utf-8").read(),
        "wasm": base64.b64encode(open(wasm, "rb").read()).decode("ascii"),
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
