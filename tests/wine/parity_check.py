#!/usr/bin/env python3
"""The Linux and the Windows surfaxo-eval give the same bytes: --json for a
table of expressions at a few points, --grid (CSV and PLY) for a few
samples, the same exit codes and messages for the command lines scripts
meet; and pictures, films and frames of the same bytes (their hashes are
printed).

usage: parity_check.py LINUX_SURFAXO_EVAL WINDOWS_SURFAXO_EVAL_EXE"""

import hashlib
import os
import sys
import tempfile

import wine_run

# Expressions whose every result (value, bits, error, position) must agree.
EXPRESSIONS = [
    # each function on an ordinary argument
    "Sin(1)", "Cos(1)", "Atan(1)", "Exp(1)", "Ln(2)", "Sqrt(2)", "Sqr(1.1)", "Abs(-2.5)",
    "Round(2.5)", "Round(-3.5)", "Trunc(-2.7)", "7.6 MOD 2.4", "-7 MOD 3",
    # the variables through the functions
    "Sin(X*X+Y*Y)", "cos(X*X)*Sin(Y*Y)", "Atan(X/Y)", "Exp(0-X*X-Y*Y)*3", "Ln(X*X+Y*Y)",
    "Sqrt(X*X+Y*Y)", "X MOD 1", "Round(X*10)/10", "Trunc(Y*3)",
    # the power, computed as e^(y ln x)
    "2^10", "2^0.5", "2^3^2", "10^-3", "1.0001^100000", "X^Y", "Y^X",
    # large arguments of Sin and Cos, up to the guard and past it
    "Sin(1E9)", "Cos(1E9)", "Sin(5E9)", "Cos(123456789012)", "Sin(1E15)", "Cos(1E18)",
    "Sin(9E18)", "Cos(9E18)", "Sin(1E19)",
    # results too large or too small, and domains
    "Exp(11356)", "Exp(11357)", "Exp(-11355)", "Exp(-11500)", "Sqr(1E2466)", "Sqr(1E2467)",
    "Atan(1E4000)", "Ln(0)", "Ln(-1)", "Sqrt(-1)", "1/0", "0^2", "(0-2)^2", "Round(3E9)",
    "Trunc(-3E9)", "1E4932*10", "1E-4950",
    # numbers as read
    "0.1", "123456789012345678901234567890", "1.00000000000000000000000000001", ".5", "5.",
    "2.5e-4",
    # syntax errors
    "X*Z", "(1", "Sin 1", "2E+", "1 2", "",
]

# --x and --y of each point.
POINTS = [("0", "0"), ("1.5", "-2"), ("-0.25", "3.75"), ("1E3", "1E-3")]

# Samples sampled whole, as CSV and as PLY.
GRIDS = ["Sin(X*X+Y*Y)", "(X*X+Y*Y)-3", "X MOD 1", "Exp(0-X*X-Y*Y)*3", "Exp(X*100)"]

# Command lines with no file of their own: exit code, output and messages.
COMMANDS = [
    (["--version"], b""),
    (["--help"], b""),
    (["--bogus"], b""),
    (["--x", "1,5", "X"], b""),
    (["--grid"], b""),
    (["--json"], b"1+1\n2*\r\nSin(1)\n"),
    ([], b"X*Z\n" + b"9" * 70000 + b"\n1\n"),
    (["--render", "--frames", "2", "X"], b""),
    (["--", "-X"], b""),
]


def differences(linux, exe):
    found = []

    def compare(what, args, stdin=b""):
        a = wine_run.run([linux] + args, stdin=stdin)
        b = wine_run.windows(exe, args, stdin=stdin)
        if a != b:
            found.append(f"{what}: Linux {a!r}\n    Windows {b!r}")

    for x, y in POINTS:
        # One process per point: every expression's JSON line compared apart.
        args = ["--json", "--x", x, "--y", y, "--"] + [e for e in EXPRESSIONS if e != ""]
        a = wine_run.run([linux] + args)
        b = wine_run.windows(exe, args)
        if (a.code, a.err) != (b.code, b.err):
            found.append(f"--json at {x},{y}: exit/err {a.code} {a.err!r} / {b.code} {b.err!r}")
        for la, lb in zip(a.out.splitlines(), b.out.splitlines()):
            if la != lb:
                found.append(f"at X={x} Y={y}:\n    Linux   {la.decode()}\n    Windows {lb.decode()}")
        if len(a.out.splitlines()) != len(b.out.splitlines()):
            found.append(f"--json at {x},{y}: different numbers of lines")
    for expr in GRIDS:
        for fmt in ("csv", "ply"):
            compare(f"--grid {expr} --format {fmt}", ["--grid", expr, "--format", fmt])
    for args, stdin in COMMANDS:
        compare(" ".join(args) or "(stdin)", args, stdin)
    return found


# The pictures compared: views of the window's panel size and larger, a film
# and a run of frames. (name, options before the expression, expression)
PICTURES = [
    ("view.png", ["--size", "289x225", "--angle", "30", "--axis", "1,1,0"], "cos(X*X)*Sin(Y*Y)"),
    ("start.png", [], "Sin(X*X+Y*Y)"),
    ("large.png", ["--size", "578x450", "--angle", "130", "--axis", "1,0,1", "--distance", "-7"],
     "Sqrt(X*X+Y*Y)"),
    ("spin.gif", ["--frames", "3"], "Sin(X*X+Y*Y)"),
    ("frames", ["--frames", "2", "--out"], "(X*X+Y*Y)-3"),
]


def digests(folder, name):
    """(file name, SHA-256) of the picture or of each frame in the folder."""
    path = os.path.join(folder, name)
    files = sorted(os.listdir(path)) if os.path.isdir(path) else [None]
    return [(f or name, hashlib.sha256(open(os.path.join(path, f) if f else path, "rb")
                                       .read()).hexdigest()) for f in files]


def pictures(linux, exe):
    """Pictures, films and frames: the Linux program's very bytes, whose
    hashes are printed."""
    found = []
    with tempfile.TemporaryDirectory() as d:
        for system in ("linux", "windows"):
            os.mkdir(os.path.join(d, system))
        for name, options, expr in PICTURES:
            # --out DIR comes last among the options; any other name is FILE.
            def args(system):
                target = os.path.join(d, system, name)
                return (["--render"] + options + [target, expr] if options[-1:] == ["--out"]
                        else ["--render", target] + options + [expr])
            a = wine_run.run([linux] + args("linux"))
            b = wine_run.windows(exe, args("windows"))
            if a.code != 0 or b.code != 0:
                found.append(f"--render {name}: {a!r} / {b!r}")
                continue
            ours, theirs = digests(os.path.join(d, "linux"), name), digests(os.path.join(d, "windows"), name)
            for (file, digest) in ours:
                print(f"{file} {digest}")
            if ours != theirs:
                found.append(f"--render {name} {expr}: Linux {ours}, Windows {theirs}")
    return found


def report(found):
    """Prints each difference and their count; the exit code."""
    for f in found:
        print(f)
    print(f"{len(found)} difference(s)")
    return 1 if found else 0


def main():
    linux, exe = sys.argv[1], sys.argv[2]
    return report(differences(linux, exe) + pictures(linux, exe))


if __name__ == "__main__":
    sys.exit(main())
