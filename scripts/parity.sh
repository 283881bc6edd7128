#!/bin/sh
# The same corpus through surfaxo-eval on several builds must give the same
# bytes: every expression of scripts/parity_corpus.py with --json at each of
# its points, and its grid expressions with --grid as CSV and as PLY, with
# the exit codes. The first build is the reference.
#
#   parity.sh WORKDIR NAME=COMMAND [NAME=COMMAND ...]
#
# COMMAND runs that build's surfaxo-eval, e.g.
#   x86-64="build/src/eval/surfaxo-eval"
#   arm64="qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/src/eval/surfaxo-eval"
set -e
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
python3 "$(dirname "$0")/parity_corpus.py" "$work"

# run NAME COMMAND: every output of one build into WORKDIR/NAME.
run() {
  out="$work/$1"
  mkdir -p "$out"
  i=0
  while read -r x y; do
    i=$((i + 1))
    code=0
    $2 --json --x "$x" --y "$y" < "$work/expressions.txt" > "$out/json-$i.txt" 2>&1 || code=$?
    echo "exit $code" >> "$out/json-$i.txt"
  done < "$work/points.txt"
  k=0
  while IFS= read -r expr; do
    k=$((k + 1))
    for format in csv ply; do
      code=0
      $2 --grid --format $format -- "$expr" > "$out/grid-$k.$format" 2>&1 || code=$?
      echo "exit $code" >> "$out/grid-$k.$format"
    done
  done < "$work/grid.txt"
}

names=""
for build in "$@"; do
  name=${build%%=*}
  run "$name" "${build#*=}" &
  names="$names $name"
done
wait

reference=${names# }
reference=${reference%% *}
expressions=$(wc -l < "$work/expressions.txt")
points=$(wc -l < "$work/points.txt")
grids=$(wc -l < "$work/grid.txt")
status=0
for name in $names; do
  [ "$name" = "$reference" ] && continue
  if diff -r "$work/$reference" "$work/$name" > "$work/$name.diff"; then
    echo "parity: $name = $reference: $expressions expressions at $points points, $grids grids as CSV and PLY"
  else
    echo "parity: $name differs from $reference (first lines of $work/$name.diff):"
    head -20 "$work/$name.diff"
    status=1
  fi
done
exit $status
