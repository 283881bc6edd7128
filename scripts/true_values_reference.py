#!/usr/bin/env python3
"""Writes the reference table of true values that tests/truevalue checks:

  true_values_reference.py SURFAXO_EVAL OUT_FILE [RANDOM_COUNT [SEED]]

Each row is an expression at a point, with the bit patterns of X and Y (as
surfaxo-eval reads --x and --y), of the 80-bit value surfaxo-eval gives, and
of the true value computed here with mpmath: the expression read by a
grammar of its own, every operation in high precision, the language's guards
on the high-precision intermediates. A value counts as settled when two
precisions (each twice the one before, from beyond the Extended's range of
exponents) round to the same Extended and decide every guard alike; a row
that never settles is "undecided". The
distance in units in the last place between the two values is worked out
here as well.

The corpus: expressions chosen for cancellation, near-singular points,
decimals that are not binary, exact zeros, huge and tiny results and every
function, then RANDOM_COUNT (1000) expressions from the parity corpus's
grammar that parse, each at the parity corpus's five points. Run once; the
table is stored in the repository.
"""
import json
import os
import random
import subprocess
import sys

import mpmath
from mpmath import mp, mpf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parity_corpus  # noqa: E402  (the grammar and the points)

CORPUS = [
    # cancellation
    "(1 - Cos(X*Y))/Sqr(X*Y)", "(X + 1E20) - 1E20", "Sqr(Sin(X)) + Sqr(Cos(X)) - 1",
    "1/(1-X) - 2/(1-X*X)", "(Exp(X*1E-10) - 1)/(X*1E-10)", "Sqrt(X*X + 1) - Abs(X)",
    "Ln(1 + X*1E-15)/(X*1E-15)", "(X + 0.1) - X - 0.1", "X*X - Y*Y - (X - Y)*(X + Y)",
    "Sin(X + 1E18) - Sin(X)", "(1 + 1E-19) - 1", "Exp(Ln(X*X + 1)) - (X*X + 1)",
    "Sqr(X + 1E10) - Sqr(X) - 2E10*X - 1E20", "Atan(1E19 + X) - Atan(1E19)",
    # near-singular points
    "1/(X - 0.1)", "1/(X - 1.5)", "Ln(X - 1.5 + 1E-30)", "Sqrt(X - 1.5)", "Ln(X + 2)",
    "1/Sin(X)", "1/Cos(X)", "Sin(X)/X", "(X - Y)/(X - Y)",
    # decimals that are not binary
    "0.1", "0.1 + 0.2", "0.3 - 0.1 - 0.2", "X*0.1*10 - X", "1E-1*3 - 0.3", "123456.789 - X",
    # exact zeros and exact results
    "X - X", "0*Sin(X)", "Sqr(X) - X*X", "Round(X) - Round(X)", "2^10 - 1024", "1^Y",
    "X MOD 1", "Trunc(X*7.5)", "Round(X*2.5)", "Round(2.5) + Round(3.5) + Round(-2.5)",
    # huge and tiny results
    "Exp(11356)", "Exp(11356)*Exp(11356)", "Exp(-11355)", "Exp(-11355)*X", "1E-4940/3",
    "Sqr(1E2466)", "Sqr(1E2000)*1E900", "2^16383", "2^-16400", "1E4932*10", "1E-4951",
    "1E-4940 - 1E-4941*X", "Exp(X*100)", "1/Exp(11000)",
    # every function, and the guards at their edges
    "Abs(X) - Abs(Y)", "Atan(X/Y)", "Cos(9E18)", "Sin(9E18)", "Sin(9.000000000000000001E18)",
    "Exp(11356.5)", "Ln(X*X + Y*Y)", "Round(1E9)", "Round(1000000000.5)", "Trunc(-1E9)",
    "Trunc(-1.000000001E9)", "Sqrt(X*X + Y*Y)", "Sqr(X)+Sqr(Y)", "2^X", "X^Y", "(X+3)^(Y+3)",
    "7 MOD 0.4", "7.6 MOD 2.4", "-2147483648 MOD -1", "1E10 MOD 3", "Sin(X*3)", "1 + !",
]

GRID_LIMIT = None  # the points come from parity_corpus.POINTS

# The guards' bounds, exact.
EXP_BOUND = mpf(11356)
INTEGER_BOUND = mpf(10) ** 9
TRIG_BOUND = mpf(9) * mpf(10) ** 18
SQR_BOUND = mpmath.ldexp(mpf(0xeab388127bccaff8), 8188 - 60)
FUNCTIONS = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC"}


class Undefined(Exception):
    pass


class Syntax(Exception):
    pass


def tokens(text):
    """The tokens as the language reads them: (kind, payload)."""
    out, i, n = [], 0, len(text)
    while True:
        while i < n and text[i] == " ":
            i += 1
        if i >= n:
            out.append(("end", None))
            return out
        c = text[i]
        if c in "+-*/^()":
            out.append((c, None))
            i += 1
        elif c.isdigit() or c == ".":
            start, collected, dot = i, "", False
            while i < n and (text[i].isdigit() or (text[i] == "." and not dot)):
                dot = dot or text[i] == "."
                if len(collected) < 80:
                    collected += text[i]
                i += 1
            if i < n and text[i] in "eE":
                if len(collected) < 80:
                    collected += "E"
                i += 1
                if i < n and text[i] in "+-":
                    if len(collected) < 80:
                        collected += text[i]
                    i += 1
                d = 0
                while d < 4 and i < n and text[i].isdigit():
                    if len(collected) < 80:
                        collected += text[i]
                    i += 1
                    d += 1
            if text[start] == ".":
                collected = ("0" + collected)[:80]
            out.append(("num", collected))
        elif c.isascii() and c.isalpha():
            start = i
            while i < n and text[i].isascii() and (text[i].isalnum() or text[i] == "_"):
                i += 1
            word = text[start:i].upper()
            if word in FUNCTIONS:
                out.append(("fn", word))
            elif word == "MOD":
                out.append(("mod", None))
            elif word in ("X", "Y"):
                out.append(("var", word))
            else:
                raise Syntax(word)
        elif c == "!":
            out.append(("!", None))
            i += 1
        else:
            raise Syntax(c)


def decimal(text):
    mantissa, _, exponent = text.partition("E")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction) or "0"
    power = (int(exponent) if exponent not in ("", "+", "-") else 0) - len(fraction)
    return int(digits), power


class Evaluator:
    """The expression's value at one precision, by recursive descent over the
    language's grammar; a failed guard raises Undefined."""

    def __init__(self, toks, x, y):
        self.t, self.i, self.x, self.y = toks, 0, x, y

    def peek(self):
        return self.t[self.i][0]

    def take(self):
        tok = self.t[self.i]
        self.i += 1
        return tok

    def expr(self):
        v = self.term()
        while self.peek() in "+-" and self.peek() != "end":
            op = self.take()[0]
            r = self.term()
            v = v + r if op == "+" else v - r
        return v

    def term(self):
        v = self.factor()
        while self.peek() == "mod":
            self.take()
            v = modulo(v, self.factor())
        while self.peek() in ("*", "/"):
            op = self.take()[0]
            r = self.factor()
            if op == "*":
                v = v * r
            else:
                if r == 0:
                    raise Undefined("/")
                v = v / r
        return v

    def factor(self):
        base = self.signed()
        if self.peek() == "^":
            self.take()
            exponent = self.factor()
            if not base > 0:
                raise Undefined("^")
            t = exponent * mpmath.log(base)
            if abs(t) > EXP_BOUND:
                raise Undefined("^")
            return mpmath.exp(t)
        return base

    def signed(self):
        if self.peek() == "-":
            self.take()
            return -self.primary()
        return self.primary()

    def primary(self):
        kind, payload = self.take()
        if kind == "!":
            raise Undefined("!")
        if kind == "num":
            digits, power = decimal(payload)
            return mpf(digits) * mpf(10) ** power if power >= 0 else mpf(digits) / mpf(10) ** -power
        if kind == "var":
            return self.x if payload == "X" else self.y
        if kind == "(":
            v = self.expr()
            self.take()
            return v
        if kind == "fn":
            self.take()
            v = self.expr()
            self.take()
            return function(payload, v)
        raise Syntax(kind)


def round_even(v):
    n = mpmath.floor(v)
    frac = v - n
    if frac > 0.5 or (frac == 0.5 and int(n) % 2 != 0):
        n += 1
    return int(n)


def function(name, x):
    if name == "ABS":
        return abs(x)
    if name == "ATAN":
        return mpmath.atan(x)
    if name in ("COS", "SIN"):
        if abs(x) > TRIG_BOUND:
            raise Undefined(name)
        return mpmath.cos(x) if name == "COS" else mpmath.sin(x)
    if name == "EXP":
        if abs(x) > EXP_BOUND:
            raise Undefined(name)
        return mpmath.exp(x)
    if name == "LN":
        if not x > 0:
            raise Undefined(name)
        return mpmath.log(x)
    if name in ("ROUND", "TRUNC"):
        if abs(x) > INTEGER_BOUND:
            raise Undefined(name)
        if name == "ROUND":
            return mpf(round_even(x))
        return mpf(int(mpmath.floor(x)) if x >= 0 else int(mpmath.ceil(x)))
    if name == "SQRT":
        if x < 0:
            raise Undefined(name)
        return mpmath.sqrt(x)
    if name == "SQR":
        if abs(x) > SQR_BOUND:
            raise Undefined(name)
        return x * x
    raise Syntax(name)


def modulo(l, r):
    a, b = round_even(l), round_even(r)
    if not (-2 ** 31 <= a < 2 ** 31 and -2 ** 31 <= b < 2 ** 31) or b == 0:
        raise Undefined("MOD")
    remainder = abs(a) % abs(b)
    return mpf(remainder if a >= 0 else -remainder)


def extended_bits(v):
    """The Extended nearest to the binary value v (ties to even), as the 20
    hex digits of its sign and exponent, then its significand."""
    if v == 0:
        return "%04x%016x" % (0, 0)
    sign = 0x8000 if v < 0 else 0
    man, exp = mpmath.mpf(abs(v)).man_exp
    man = int(man)
    top = exp + man.bit_length() - 1
    lowest = max(top - 63, -16445)
    if exp >= lowest:
        q = man << (exp - lowest)
    else:
        shift = lowest - exp
        q, rest = man >> shift, man & ((1 << shift) - 1)
        half = 1 << (shift - 1)
        if rest > half or (rest == half and q & 1):
            q += 1
    if q == 0:
        # A zero's sign is not kept: a cancellation that is exact in the reals
        # leaves a residue of either sign at every finite precision.
        return "%04x%016x" % (0, 0)
    length = q.bit_length()
    top = lowest + length - 1
    if top > 16383:
        return "%04x%016x" % (sign | 0x7FFF, 1 << 63)
    if top >= -16382:
        significand = q >> (length - 64) if length > 64 else q << (64 - length)
        return "%04x%016x" % (sign | (top + 16383), significand)
    return "%04x%016x" % (sign, q << (lowest + 16445))


def bits_value(bits):
    """The exact value of 20 hex digits (finite), as an mpf."""
    se, significand = int(bits[:4], 16), int(bits[4:], 16)
    field = se & 0x7FFF
    place = -16445 if field == 0 else field - 16383 - 63
    v = mpmath.ldexp(mpf(significand), place)
    return -v if se & 0x8000 else v


def ordinal(bits):
    se, significand = int(bits[:4], 16), int(bits[4:], 16)
    field = se & 0x7FFF
    if field == 0x7FFF and significand != 1 << 63:
        return None  # a NaN
    if field == 0:
        place = significand
    elif field == 0x7FFF:
        place = 0x7FFF << 63
    else:
        place = (field << 63) + (significand & ((1 << 63) - 1))
    return -place if se & 0x8000 else place


def ulps(a, b):
    oa, ob = ordinal(a), ordinal(b)
    return None if oa is None or ob is None else abs(oa - ob)


# Every precision spans the Extended's whole range of exponents (16445 bits
# from the largest to the smallest denormal's place) and more, so that a term
# many binades below another is never absorbed by it: agreement of two lower
# precisions would not prove that.
LEVELS = [20480, 40960, 81920]


def true_value(text, xbits, ybits):
    """("value", bits), ("undefined", guard) or ("undecided", None)."""
    toks = tokens(text)
    results = []
    for prec in LEVELS:
        mp.prec = prec
        x, y = bits_value(xbits), bits_value(ybits)
        try:
            outcome = ("value", extended_bits(Evaluator(toks, x, y).expr()))
        except Undefined as guard:
            outcome = ("undefined", str(guard))
        except ZeroDivisionError:
            outcome = ("undefined", "/")
        if results and results[-1] == outcome:
            return outcome
        results.append(outcome)
    return ("undecided", None)


def run_eval(program, args):
    done = subprocess.run([program, "--json"] + args, capture_output=True, text=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def point_bits(program, v):
    return run_eval(program, ["--x", v, "X"])[0]["bits"]


def main():
    program, out = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    r = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 32)
    points = [(point_bits(program, x), point_bits(program, y), x, y)
              for x, y in parity_corpus.POINTS]
    randoms = []
    while len(randoms) < count:
        text = parity_corpus.expr(r, r.randrange(1, 5))
        if len(text) < 300 and run_eval(program, ["--", text])[0]["error"] == 0:
            randoms.append(text)
    rows = []
    for group, exprs in (("corpus", CORPUS), ("random", randoms)):
        for xbits, ybits, x, y in points:
            for answer, text in zip(run_eval(program, ["--x", x, "--y", y, "--"] + exprs), exprs):
                if answer["error"] != 0:
                    continue
                status, payload = true_value(text, xbits, ybits)
                plotted = answer["bits"]
                failed = answer["math_error"]
                distance = ""
                if status == "value" and not failed:
                    d = ulps(plotted, payload)
                    distance = "" if d is None else str(d)
                rows.append("\t".join([group, text, xbits, ybits, "failed" if failed else plotted,
                                       status, payload or "", distance]))
    with open(out, "w") as f:
        f.write("# group\texpression\tX\tY\t80-bit value (or failed)\ttrue status\t"
                "true value or guard\tulps\n")
        f.write("# Written by scripts/true_values_reference.py; do not edit.\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
