#!/bin/sh
# Checks Sin, Cos, Exp, Ln and Atan against MPFR (Debian's libmpfr-dev) on
# COUNT random arguments each, and writes the KEEP arguments per function whose
# true results lie nearest a rounding boundary into OUT/hard-FN.txt, the
# input of scripts/exact_math_reference.py's hard cases. Not part of the
# tests: 10^8 arguments take about five minutes per function.
#
# Usage: scripts/exact_math_check.sh [COUNT [KEEP [OUT]]]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-10000000}
keep=${2:-1000}
out=${3:-$here/build/exact-math-check}
mkdir -p "$out"
g++ -std=gnu++20 -O2 -I"$here/src/core" "$here/scripts/exact_math_search.cpp" \
  "$here/src/core/exact_math.cpp" "$here/src/core/exact_math_fast.cpp" "$here/src/core/exact_math_accurate.cpp" -lmpfr -lgmp -o "$out/exact_math_search"
status=0
for fn in SIN COS EXP LN ATAN; do
  "$out/exact_math_search" "$fn" "$count" 2026 "$keep" > "$out/hard-$fn.txt" 2> "$out/summary-$fn.txt" \
    || status=1
  cat "$out/summary-$fn.txt"
done
exit $status
