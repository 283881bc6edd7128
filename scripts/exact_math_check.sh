#!/bin/sh
# Checks Sin, Cos, Exp, Ln and Atan against MPFR (Debian's libmpfr-dev) on
# COUNT random arguments each, and writes the KEEP arguments per function whose
# true results lie nearest a rounding boundary into OUT/hard-FN.txt, the
# input of scripts/exact_math_reference.py's hard cases. With MODE
# "structured" the arguments are drawn where hard cases gather (next to
# multiples of pi/2, next to 1, the small arguments). The functions run side
# by side, four at a time. Not part of the tests: 10^8 arguments take about
# three minutes per function.
#
# Usage: scripts/exact_math_check.sh [COUNT [KEEP [OUT [MODE]]]]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-10000000}
keep=${2:-1000}
out=${3:-$here/build/exact-math-check}
mode=${4:-}
mkdir -p "$out"
g++ -std=gnu++20 -O2 -I"$here/src/core" "$here/scripts/exact_math_search.cpp" \
  "$here/src/core/exact_math.cpp" "$here/src/core/exact_math_fast.cpp" "$here/src/core/exact_math_accurate.cpp" -lmpfr -lgmp -o "$out/exact_math_search"
status=0
run() {
  "$out/exact_math_search" "$1" "$count" 2026 "$keep" $mode > "$out/hard-$1.txt" 2> "$out/summary-$1.txt"
}
pids=""
for fn in SIN COS EXP LN; do
  run $fn & pids="$pids $!"
done
for pid in $pids; do wait "$pid" || status=1; done
run ATAN || status=1
for fn in SIN COS EXP LN ATAN; do cat "$out/summary-$fn.txt"; done
exit $status
