#!/usr/bin/env python3
"""Writes the parity corpus: expressions that surfaxo-eval must answer with the
same bytes on every processor (scripts/ports.sh compares x86-64, arm64 and
WebAssembly).

  parity_corpus.py DIR [RANDOM_COUNT [SEED]]

DIR/expressions.txt  one expression a line: the fixed cases below, then
                     RANDOM_COUNT (10000) random ones from the language's grammar
DIR/grid.txt         the expressions sampled over the whole grid (--grid):
                     the fixed cases and the first of the random ones
DIR/points.txt       the points (--x, --y) every expression is evaluated at
"""
import random
import sys

# Every function and the power at values that test it, the largest Sin/Cos
# arguments, overflows, domain failures, syntax errors (one per message),
# denormal results and NaNs.
FIXED = [
    "Sin(X*X+Y*Y)", "Cos(X*X+Y*Y)", "Atan(X*X+Y*Y)", "Exp(0-X*X-Y*Y)*3",
    "Sin(X*3)", "cos(X*X)*Sin(Y*Y)", "(X*X+Y*Y)-3", "X MOD 1", "Atan(X/Y)",
    "Sqrt(X*X+Y*Y)", "Ln(X*X+Y*Y)", "Abs(X)-Abs(Y)", "Round(X*2.5)", "Trunc(Y*7.5)",
    "Sqr(X)+Sqr(Y)", "2^X", "X^Y", "(X+3)^(Y+3)", "Exp(X)*Ln(Y+3)",
    # the largest arguments the guards let through, and just beyond
    "Sin(9E18)", "Cos(9E18)", "Sin(-9E18)", "Cos(-9E18)", "Sin(9.000000000000000001E18)",
    "Sin(1E18)", "Cos(123456789012345678)", "Sin(3.14159265358979323846)",
    "Cos(1.57079632679489661923)", "Sin(1E-4000)", "Atan(1E4000)", "Atan(-1E-10)",
    # overflows and their edges
    "Exp(11356)", "Exp(11357)", "Exp(-11356)", "Exp(11356)*Exp(11356)", "Sqr(1E2466)",
    "Sqr(1.0000000000000000001E2466)", "1E4932", "1E4933", "Exp(X*100)", "2^16383",
    "2^16384", "10^4932", "Exp(11356)*1E10-Exp(11356)*1E10",
    # domain failures
    "Ln(0)", "Ln(-1)", "Sqrt(-1)", "Sqrt(-0)", "1/0", "1/(X-X)", "0^1", "X^2", "(-2)^2",
    "7 MOD 0", "7 MOD 0.4", "1E10 MOD 3", "Round(1E9)", "Round(1.000000001E9)",
    "Trunc(-1E9)", "Trunc(-1.000000001E9)", "-2147483648 MOD -1",
    # syntax errors: one of each message
    "", "Z", "1 +", "2 3", "Sin 3", "Sin(3", "(((((((((((((((1)))))))))))))))",
    "1^1^1^1^1^1^1^1", "2E+", "2 * 7 MOD 4", "1 + !", ".", "5.", ".5E+1",
    # denormal results and the smallest numbers
    "Exp(-11355)", "Exp(-11390)", "1E-4940", "1E-4951", "1E-4952", "1E-4940/3",
    "Exp(-11355)*X", "2^-16400", "Ln(1E-4940)",
    # numbers read at their edges
    "0.1+0.2", "123456789012345678901234567890", "1.23456789012345678901234567890E-30",
    "9999999999999999999", "18446744073709551616", "0.00000000000000000001",
    "1E0000", "2.5e-4", "7.6 MOD 2.4", "2^3^2", "-2^2",
]

FUNCTIONS = ["ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQR", "SQRT", "TRUNC"]
POINTS = [("0", "0"), ("1.5", "-0.25"), ("-2", "2"), ("0.1", "7"), ("123456.789", "-1E-3")]


def number(r):
    kind = r.randrange(8)
    if kind == 0:
        return str(r.randrange(10))
    if kind == 1:
        return str(r.randrange(1, 10 ** r.randrange(1, 25)))
    if kind == 2:
        return "%d.%d" % (r.randrange(1000), r.randrange(10 ** r.randrange(1, 12)))
    if kind == 3:
        return "." + str(r.randrange(1, 100000))
    if kind == 4:
        return "%dE%s%d" % (r.randrange(1, 100), r.choice(["", "+", "-"]), r.randrange(0, 5000))
    if kind == 5:
        return "%d.%dE-%d" % (r.randrange(10), r.randrange(1000), r.randrange(4900, 4960))
    if kind == 6:
        return "%d." % r.randrange(100)
    return "0.%s" % "".join(r.choice("0123456789") for _ in range(r.randrange(1, 40)))


def name(r, word):
    return "".join(c.lower() if r.random() < 0.3 else c for c in word)


def primary(r, depth):
    roll = r.random()
    if depth <= 0 or roll < 0.35:
        return number(r)
    if roll < 0.6:
        return name(r, r.choice("XY"))
    if roll < 0.75:
        return "(" + expr(r, depth - 1) + ")"
    return name(r, r.choice(FUNCTIONS)) + "(" + expr(r, depth - 1) + ")"


def factor(r, depth):
    text = ("-" if r.random() < 0.15 else "") + primary(r, depth)
    roll = r.random()
    if roll < 0.12:
        text += r.choice(["^", " ^ "]) + factor(r, depth - 1)
    elif roll < 0.18:
        text += " " + name(r, "MOD") + " " + primary(r, depth - 1)
    return text


def expr(r, depth):
    text = factor(r, depth)
    for _ in range(r.randrange(3)):
        text += r.choice(["+", "-", "*", "/", " + ", " * "]) + factor(r, depth - 1)
    return text


def damaged(r, text):
    """A small slip: a character dropped, doubled or replaced."""
    i = r.randrange(len(text) + 1)
    slip = r.randrange(3)
    if slip == 0 and text:
        return text[:i] + text[i + 1:]
    if slip == 1:
        return text[:i] + r.choice("()+*^!#Z.E ") + text[i:]
    return text[:i] + r.choice("()+-*/^!#QZ,.E") + text[i + 1:]


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    r = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 2026)
    randoms = []
    while len(randoms) < count:
        text = expr(r, r.randrange(1, 5))
        if r.random() < 0.08:
            text = damaged(r, text)
        if "\n" not in text and len(text) < 2000:
            randoms.append(text)
    with open(out + "/expressions.txt", "w") as f:
        f.write("\n".join(FIXED + randoms) + "\n")
    with open(out + "/grid.txt", "w") as f:
        f.write("\n".join([e for e in FIXED if e] + randoms[:40]) + "\n")
    with open(out + "/points.txt", "w") as f:
        f.write("\n".join(x + " " + y for x, y in POINTS) + "\n")


if __name__ == "__main__":
    main()
