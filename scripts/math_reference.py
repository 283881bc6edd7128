#!/usr/bin/env python3
"""Reference values for the engine's elementary functions, from mpmath at 200
digits, as the 80-bit patterns the core computes in.

  math_reference.py numbers     prints tests/core/decimal_reference.inc

Its conversions (from_hex, to_hex) and the arguments nearest multiples of
pi/2 serve scripts/exact_math_reference.py too. The engine's functions are
correctly rounded and checked against mpmath there (scripts/exact_math_check.sh),
so the accuracy measurement this script once made is gone.

Run once and commit the output: the tests compare against the stored bits,
never against a library at run time. Needs Debian's python3-mpmath.
"""
import random
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

mp.prec = 700

BIAS = 16383
MIN_EXP = 1 - BIAS - 63        # the exponent of the smallest denormal's unit
SPECIAL = 0x7FFF


def from_hex(text):
    """The value of 20 hex digits (sign and exponent, then the significand)."""
    se = int(text[:4], 16)
    sig = int(text[4:], 16)
    sign = -1 if se & 0x8000 else 1
    e = se & 0x7FFF
    if e == SPECIAL:
        if sig << 1 & ((1 << 64) - 1):
            return mpf('nan')
        return sign * mpmath.inf
    if e == 0:
        e = 1
    return sign * mpmath.ldexp(mpf(sig), e - BIAS - 63)


def to_hex(value):
    """The nearest 80-bit value, ties to even, denormals and infinities included."""
    if mpmath.isnan(value):
        return "7fffc000000000000000"
    sign = 0x8000 if value < 0 else 0
    a = abs(value)
    if a == 0:
        return "%04x%016x" % (sign, 0)
    if mpmath.isinf(a):
        return "%04x%016x" % (sign | SPECIAL, 1 << 63)
    m, e = mpmath.frexp(a)          # a = m * 2^e, m in [0.5, 1)
    unit = max(e - 64, MIN_EXP)     # weight of the last significand bit
    scaled = mpmath.ldexp(a, -unit)
    n = int(mpmath.floor(scaled))
    rest = scaled - n
    if rest > 0.5 or (rest == 0.5 and n & 1):
        n += 1
    if n >> 64:                     # rounding carried into a new bit
        n >>= 1
        unit += 1
    if n >> 63 == 0:                # a denormal: exponent field 0
        return "%04x%016x" % (sign, n)
    biased = unit + 63 + BIAS
    if biased >= SPECIAL:
        return "%04x%016x" % (sign | SPECIAL, 1 << 63)
    return "%04x%016x" % (sign | biased, n)


def exact_to_hex(digits, power):
    """The nearest 80-bit value to digits * 10^power, in exact rational
    arithmetic: the halfway points between neighbours must stay exact."""
    value = Fraction(digits) * Fraction(10) ** power
    if value == 0:
        return "%04x%016x" % (0, 0)
    unit = value.numerator.bit_length() - value.denominator.bit_length() - 64
    while value >= Fraction(2) ** (unit + 64):
        unit += 1
    while value < Fraction(2) ** (unit + 63):
        unit -= 1
    unit = max(unit, MIN_EXP)
    scaled = value / Fraction(2) ** unit
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n & 1):
        n += 1
    if n >> 64:
        n >>= 1
        unit += 1
    if n >> 63 == 0:
        return "%04x%016x" % (0, n)
    biased = unit + 63 + BIAS
    if biased >= SPECIAL:
        return "%04x%016x" % (SPECIAL, 1 << 63)
    return "%04x%016x" % (biased, n)


def near_multiples_of_half_pi(exponent):
    """Significands M (2^63 <= M < 2^64) that put M * 2^exponent nearest to a
    multiple of pi/2: the denominators of the continued fraction's convergents
    of 2^exponent * 2/pi, and their multiples and sums in range."""
    alpha = mpmath.ldexp(2 / mpmath.pi, exponent)
    low, high = 2**63, 2**64
    qs = [1, 0]
    a = alpha
    while qs[-1] < high:
        whole = int(mpmath.floor(a))
        qs.append(whole * qs[-1] + qs[-2])
        frac = a - whole
        if frac == 0:
            break
        a = 1 / frac
    candidates = set()
    for i in range(2, len(qs)):
        for q in (qs[i], qs[i] + qs[i - 1]):
            if 0 < q < high:
                t = max(1, -(-low // q))
                for m in (t * q, (t + 1) * q):
                    if low <= m < high:
                        candidates.add(m)

    def distance(m):
        v = m * alpha
        return abs(v - mpmath.nint(v))
    best = sorted(candidates, key=distance)[:2]
    return [to_hex(mpmath.ldexp(mpf(m), exponent)) for m in best]


def number_test_texts():
    """Numbers as the parser reads them: every shape, the limits of the range,
    and the halfway points between neighbouring Extended values."""
    rng = random.Random(1819)
    texts = ["0.1", "0.3", "3.14159265358979323846264338327950288", "1E-4950",
             "123456789012345678901234567890", "9007199254740993", "18446744073709551615",
             "18446744073709551617", "1.0000000000000000000540E+2466", "4.9E-4951",
             "1.18973149535723176502E+4932", "1.18973149535723176509E+4932",
             "0.000000000000000000000000000001", "9999999999999999999.5", "1" * 80,
             "0." + "5" * 78, "1" * 77 + "E+1", "1E4932", "1E4933", "1E-4951", "1E-4952",
             "1.8225997659412373012E-4951", "1.8225997659412373013E-4951",
             "3.3621031431120935063E-4932", "5" * 40 + "E-5000", "0.00000" + "7" * 70,
             "1" + "0" * 70 + "E-70", "2E-9999", "9E9999", "00000000000000000000000000123.5"]
    # Halfway points, exactly and one in the last digit either side.
    for _ in range(60):
        m = (1 << 63) | rng.getrandbits(63)
        k = rng.randrange(-4, 5)
        digits = str((2 * m + 1) * 5**(64 - k))
        exact = "%sE-%d" % (digits, 64 - k)
        texts.append(exact)
        texts.append("%s%dE-%d" % (digits[:-1], (int(digits[-1]) + 1) % 10, 64 - k))
    for _ in range(200):
        n = rng.randrange(1, 60)
        t = "".join(rng.choice("0123456789") for _ in range(n))
        if rng.random() < 0.6:
            dot = rng.randrange(0, n + 1)
            t = t[:dot] + "." + t[dot:]
        if t.startswith("."):
            t = "0" + t
        if rng.random() < 0.7:
            e = rng.choice((rng.randrange(-40, 41), rng.randrange(-9999, 10000),
                            rng.randrange(4880, 4940), rng.randrange(-4990, -4900)))
            t += "E%+d" % e
        texts.append(t[:80])
    return texts


def decimal_parts(text):
    """The significant digits and their power of ten, as the parser hands
    them to the conversion."""
    mantissa, _, exponent = text.upper().partition("E")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    power = int(exponent or "0") - len(fraction)
    return digits or "0", power


def print_numbers():
    """tests/core/decimal_reference.inc: numbers and their nearest Extended."""
    print("// Generated by scripts/math_reference.py numbers from mpmath: do not edit.")
    print("// {text, its significant digits, their power of ten, the nearest Extended}.")
    for text in number_test_texts():
        digits, power = decimal_parts(text)
        print('{"%s", "%s", %d, "%s"},' % (text, digits, power, exact_to_hex(int(digits), power)))


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "numbers":
        print_numbers()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
