#!/usr/bin/env python3
"""Reference values for the correctly rounded functions, from mpmath at 800
bits, as the 80-bit patterns the core computes in.

  exact_math_reference.py tests HARD...  prints tests/core/exact_math_reference.inc
  exact_math_reference.py corpus HARD... prints tests/eval/emulated_parity_corpus.txt

HARD are files of hard cases: tests/core/exact_math_hard_cases.txt, which
keeps those of every search so far, and the files scripts/exact_math_check.sh
writes (hard-FN.txt: the arguments of a search whose results lie nearest a
rounding boundary). The
tests rows are, per function: structural hard cases (tiny arguments, next to
multiples of pi/2, next to 1, the largest and the denormal ones), the hard
cases searched, and 10,000 random arguments. Each row gives the argument, the
correctly rounded result and the distance of the true result from the nearest
rounding boundary, as log2 of units in the last place. Run once and commit
the output. Needs Debian's python3-mpmath.
"""
import random
import sys

import mpmath
from mpmath import mp, mpf

from math_reference import from_hex, near_multiples_of_half_pi, to_hex

mp.prec = 800
FUNCTIONS = {"SIN": mpmath.sin, "COS": mpmath.cos, "EXP": mpmath.exp, "LN": mpmath.log,
             "ATAN": mpmath.atan}
RANDOM_PER_FUNCTION = 10000
BIAS = 16383


def bits(sign, field, significand):
    return "%04x%016x" % (sign << 15 | field, significand)


def power_of_two(e, sign=0):
    return bits(sign, BIAS + e, 1 << 63)


def neighbours(h):
    """h and the Extended values just below and above it (same sign)."""
    se, sig = int(h[:4], 16), int(h[4:], 16)
    out = [h]
    if sig > (1 << 63):
        out.append("%04x%016x" % (se, sig - 1))
    elif se & 0x7FFF > 1:
        out.append("%04x%016x" % (se - 1, (1 << 64) - 1))
    if sig < (1 << 64) - 1:
        out.append("%04x%016x" % (se, sig + 1))
    else:
        out.append("%04x%016x" % (se + 1, 1 << 63))
    return out


def structural():
    cases = []

    def add(fn, *hexes):
        cases.extend((fn, h) for h in hexes)

    for fn in FUNCTIONS:
        # The smallest denormal, others, the largest one and the smallest normal.
        add(fn, "00000000000000000001", "80000000000000000001", "00000000400000000123",
            "00007fffffffffffffff", "00018000000000000000")
    # Exp: 1 + x + x^2/2 just past a midpoint when x is an odd multiple of half
    # an ulp of 1; the edges of overflow and of the denormal results.
    for k in range(0, 24):
        add("EXP", to_hex(mpf(2 * k + 1) / mpf(2) ** 64), to_hex(-mpf(2 * k + 1) / mpf(2) ** 65))
    add("EXP", *neighbours(power_of_two(-65)), *neighbours(power_of_two(-65, 1)),
        *neighbours(power_of_two(-66)), *neighbours(to_hex(mpf(11356))),
        *neighbours(to_hex(mpf("11356.5"))), *neighbours(to_hex(mp.log(mpf(2) ** 16384))),
        *neighbours(to_hex(-mp.log(mpf(2) ** 16382))), *neighbours(to_hex(mpf(-11355))),
        *neighbours(to_hex(-mp.log(mpf(2) ** 16446))), *neighbours(to_hex(mpf(-11399))))
    for k in range(1, 64):  # denormal results
        add("EXP", to_hex(mpf(-11355) - mpf(k) * 44 / 64))
    # Ln: next to 1, where ln x = u - u^2/2 + ... puts results next to midpoints,
    # the near-1 range's edges, 2 and a half, the largest and smallest values.
    for k in range(1, 24):
        add("LN", to_hex(1 + mpf(k) / mpf(2) ** 63), to_hex(1 - mpf(k) / mpf(2) ** 64))
    add("LN", *neighbours(to_hex(1 + mpf(2) ** -13)), *neighbours(to_hex(1 - mpf(2) ** -13)),
        *neighbours(power_of_two(1)), *neighbours(power_of_two(-1)), "7ffeffffffffffffffff",
        to_hex(mp.e), *neighbours(to_hex(mpf(10))))
    # Sine and cosine: around 2^-32, where they stop being x and 1; next to
    # multiples of pi/2 in every binade; the largest arguments.
    for fn in ("SIN", "COS"):
        add(fn, *neighbours(power_of_two(-32)), *neighbours(power_of_two(-33)),
            *neighbours(to_hex(mpf(2) ** -32 * mpf(3) / 2)), *neighbours(to_hex(mpf("9e18"))),
            "403dffffffffffffffff", "c03dffffffffffffffff", *neighbours(to_hex(mp.pi / 4)))
        for k in range(1, 9):
            add(fn, *neighbours(to_hex(mp.pi / 2 * k)))
        for e in range(0, 63, 3):
            add(fn, *near_multiples_of_half_pi(e - 63))
    # Arctangent: around 2^-32, 1, the table's steps, 2^66.
    add("ATAN", *neighbours(power_of_two(-32)), *neighbours(power_of_two(-33)),
        *neighbours(power_of_two(0)), *neighbours(power_of_two(66)), *neighbours(power_of_two(65)),
        *neighbours(power_of_two(-7)), "7ffeffffffffffffffff")
    for j in range(1, 128, 9):
        add("ATAN", *neighbours(to_hex(mpf(j) / 128)), *neighbours(to_hex(mpf(128) / j)))
    return cases


def random_arguments(rng):
    def at(low, high, signed=True):
        e = rng.randint(low, high)
        h = bits(rng.getrandbits(1) if signed else 0, BIAS + e, (1 << 63) | rng.getrandbits(63))
        return h

    out = []
    for _ in range(RANDOM_PER_FUNCTION):
        out.append(("SIN", at(-4, 3) if rng.random() < 0.7 else at(-40, 62)))
        out.append(("COS", at(-4, 3) if rng.random() < 0.7 else at(-40, 62)))
        if rng.random() < 0.5:
            out.append(("EXP", at(-8, 3)))
        else:
            out.append(("EXP", to_hex(mpf(rng.uniform(-11399, 11356)) * (1 + mpf(rng.getrandbits(60)) / 2**100))))
        r = rng.random()
        if r < 0.4:
            out.append(("LN", at(-2, 2, False)))
        elif r < 0.6:
            out.append(("LN", to_hex(1 + (rng.choice((-1, 1)) * from_hex(at(-60, -6, False))))))
        else:
            out.append(("LN", at(-16444, 16383, False)))
        out.append(("ATAN", at(-8, 4) if rng.random() < 0.7 else at(-40, 70)))
    return out


def distance(value):
    """log2 of the true value's distance from the nearest midpoint, in ulps."""
    a = abs(value)
    if a == 0:
        return -1000.0
    _, e = mpmath.frexp(a)
    unit = max(e - 64, 1 - BIAS - 63)
    frac = mpmath.ldexp(a, -unit) % 1
    d = abs(frac - mpf("0.5"))
    return float(mpmath.log(d, 2)) if d > 0 else -1000.0


def read_hard(paths, keep=1100):
    """The keep arguments per function nearest a boundary in the files."""
    found = {}
    for path in paths:
        with open(path) as f:
            for line in f:
                if line.startswith("#"):
                    continue
                fn, h, d = line.split()[:3]
                found[(fn, h)] = float(d)
    out = []
    for fn in FUNCTIONS:
        ranked = sorted((d, h) for (f, h), d in found.items() if f == fn)
        out.extend((fn, h) for _, h in ranked[:keep])
    return out


def rows(hard):
    rng = random.Random(2026)
    seen = set()
    for fn, h in structural() + hard + random_arguments(rng):
        if (fn, h) in seen or fn not in FUNCTIONS:
            continue
        seen.add((fn, h))
        x = from_hex(h)
        if fn == "LN" and x <= 0 or fn in ("SIN", "COS") and abs(x) >= 2**63:
            continue
        if fn == "EXP" and (x > 11357 or x < -11400):
            continue
        value = FUNCTIONS[fn](x)
        yield fn, h, to_hex(value), distance(value)


def print_tests(hard):
    print("// Generated by scripts/exact_math_reference.py tests from mpmath: do not edit.")
    print("// {function, argument, correctly rounded result, log2 of the true result's")
    print("// distance from the nearest rounding boundary in ulps}.")
    for fn, h, r, d in rows(hard):
        print('{"%s", "%s", "%s", %.1f},' % (fn, h, r, max(d, -999.0)))


def print_corpus(hard):
    """Expressions for surfaxo-eval: each function at arguments written with
    enough digits to give their exact bits back, the hardest first."""
    by_function = {}
    for fn, h in structural() + hard:
        by_function.setdefault(fn, []).append(h)
    for fn, hexes in by_function.items():
        for h in hexes[:200]:
            x = from_hex(h)
            if x == 0 or abs(x) < mpf(2) ** -16000:
                continue
            text = mpmath.nstr(abs(x), 25, min_fixed=1, max_fixed=0).replace("e+", "E").replace("e", "E")
            inner = text if x > 0 else "0-" + text
            print("%s(%s)" % (fn.capitalize(), inner))


def main():
    mode, hard = sys.argv[1], read_hard(sys.argv[2:])
    if mode == "tests":
        print_tests(hard)
    elif mode == "corpus":
        print_corpus(hard)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
