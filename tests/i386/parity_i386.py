#!/usr/bin/env python3
"""The i386 surfaxo-eval under qemu-i386 gives the x86-64 program's bytes:
the Windows parity check's expressions, points, grids and command lines
(tests/wine/parity_check.py), without its pictures (this build draws none).

usage: parity_i386.py X86_64_SURFAXO_EVAL I386_SURFAXO_EVAL"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wine"))
os.environ["SURFAXO_WINE"] = "/usr/bin/qemu-i386"  # the runner of the other program
import parity_check  # noqa: E402


def main():
    return parity_check.report(parity_check.differences(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
