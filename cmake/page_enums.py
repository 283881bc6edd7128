#!/usr/bin/python3
"""Writes the numbers the page script shares with the program: each
enumeration named, read from the C++ headers, as a script object of its
names and values, so the two cannot drift apart.

Usage: page_enums.py OUT.js HEADER:ENUM [HEADER:ENUM ...]
"""

import re
import sys


def enumerators(text, name):
    """(name, value) of each enumerator of `enum class name`, in order."""
    found = re.search(r"enum\s+class\s+%s\b[^{]*\{(.*?)\};" % re.escape(name), text, re.S)
    if not found:
        sys.exit("no enum class %s" % name)
    body = re.sub(r"//[^\n]*", "", found.group(1))
    result, value = [], 0
    for part in (p.strip() for p in body.split(",")):
        if not part:
            continue
        key, _, given = (s.strip() for s in part.partition("="))
        if given:
            value = int(given, 0)
        result.append((key, value))
        value += 1
    return result


def main():
    out, wanted = sys.argv[1], sys.argv[2:]
    lines = ["// Made at build time by cmake/page_enums.py from the program's headers:",
             "// the numbers the page and the program share."]
    for item in wanted:
        header, name = item.rsplit(":", 1)
        values = enumerators(open(header, encoding="utf-8").read(), name)
        body = ", ".join("%s: %d" % pair for pair in values)
        # The program's names without their T: PageEvent, PageKind, ComboInput.
        lines.append("var %s = Object.freeze({%s});" % (name[1:], body))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
