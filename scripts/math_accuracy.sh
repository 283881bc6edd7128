#!/bin/sh
# Measures the engine's functions against mpmath (Debian's python3-mpmath):
# N random arguments per function plus N large sine and cosine ones, through
# the parser. Prints each function's largest error in ulps and its share of
# correctly rounded results; given a git revision, the same for the engine at
# that revision, and how many results differ between the two and by how many
# ulps.
#
# Usage: scripts/math_accuracy.sh [N [REVISION]]     e.g. 300 main
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dump() {  # $1: a tree with src/core, $2: the program to build
  g++ -std=gnu++20 -O2 -I"$1/src/core" "$here/scripts/math_dump.cpp" "$1"/src/core/*.cpp -o "$2"
}

python3 "$here/scripts/math_reference.py" sample "$count" > "$work/arguments"
dump "$here" "$work/dump"
"$work/dump" < "$work/arguments" > "$work/results"
if [ -n "$2" ]; then
  mkdir "$work/other"
  git -C "$here" archive "$2" src/core | tar -x -C "$work/other"
  dump "$work/other" "$work/dump_other"
  "$work/dump_other" < "$work/arguments" | cut -d' ' -f3 > "$work/other_results"
  paste -d' ' "$work/results" "$work/other_results" > "$work/both"
  mv "$work/both" "$work/results"
  echo "this tree first, then $2:"
fi
python3 "$here/scripts/math_reference.py" measure < "$work/results"
