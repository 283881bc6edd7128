#!/usr/bin/env python3
"""surfaxo-eval gives the same bytes on another x86-64 processor: run natively
and under qemu-x86_64 (Debian's qemu-user), whose x87 emulation computes the
unit's transcendental instructions with other last bits, the --json lines of
a corpus of every function at small, large and hard arguments (each at
several points) and the --grid files of a few samples must be identical.

usage: emulated_parity_check.py SURFAXO_EVAL CORPUS"""

import subprocess
import sys

# The variables' values each corpus line is evaluated at, and expressions
# that bring X and Y through every function and the power.
POINTS = [("0", "0"), ("1.5", "-2"), ("-0.25", "3.75"), ("1E3", "1E-3"), ("7.5E-5", "123456")]
VARIABLE_EXPRESSIONS = [
    "Sin(X*X+Y*Y)", "Cos(X*X+Y*Y)", "Sin(X*X)+Cos(Y*Y)", "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)",
    "Sin(X*3)", "Exp(0-X*X-Y*Y)*3", "Ln(X*X+Y*Y)", "Atan(X/Y)", "Atan(Y/X)", "X^Y", "Y^X",
    "Exp(X)*Ln(Y)", "Sin(Y*1E15)", "Cos(X*1E17)", "Exp(Y/100)", "Ln(Y)", "Sqrt(X*X+Y*Y)",
]
GRIDS = ["Sin(X*X+Y*Y)", "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)", "Exp(0-X*X-Y*Y)*3",
         "Ln(X*X+Y*Y+0.5)", "X^Y"]


def run(program, args, stdin=b""):
    done = subprocess.run(program + args, input=stdin, capture_output=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    program, corpus = sys.argv[1], sys.argv[2]
    with open(corpus, "rb") as f:
        lines = f.read()
    lines += b"\n".join(e.encode() for e in VARIABLE_EXPRESSIONS) + b"\n"
    cases = [(f"--json at X={x} Y={y}", ["--json", "--x", x, "--y", y], lines) for x, y in POINTS]
    for expr in GRIDS:
        for fmt in ("csv", "ply"):
            cases.append((f"--grid {expr} --format {fmt}", ["--grid", expr, "--format", fmt], b""))
    differences = 0
    for name, args, stdin in cases:
        native = run([program], args, stdin)
        emulated = run(["qemu-x86_64", program], args, stdin)
        if native != emulated:
            differences += 1
            print(f"{name}: the outputs differ")
            a, b = native[1].splitlines(), emulated[1].splitlines()
            shown = 0
            for la, lb in zip(a, b):
                if la != lb and shown < 5:
                    print(f"  native   {la.decode()}\n  emulated {lb.decode()}")
                    shown += 1
            if native[0] != emulated[0] or native[2] != emulated[2] or len(a) != len(b):
                print(f"  exit {native[0]} / {emulated[0]}, {len(a)} / {len(b)} lines")
    count = lines.count(b"\n")
    print(f"{count} expressions at {len(POINTS)} points and {len(GRIDS) * 2} grids: "
          f"{differences} difference(s)")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
