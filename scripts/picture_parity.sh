#!/bin/sh
# surfaxo-eval's pictures, films and frames must be the same bytes on every
# build: each view of the table below drawn by each build, their SHA-256
# hashes printed and compared with the first build's, the reference.
#
#   picture_parity.sh WORKDIR NAME=COMMAND [NAME=COMMAND ...]
#
# COMMAND runs that build's surfaxo-eval, as for parity.sh.
set -e
work=$1
shift
rm -rf "$work"
mkdir -p "$work"

# NAME|OPTIONS|EXPRESSION: a PNG (FILE first), a film, or frames (--out last).
VIEWS='start.png||Sin(X*X+Y*Y)
view.png|--size 289x225 --angle 30 --axis 1,1,0|cos(X*X)*Sin(Y*Y)
large.png|--size 578x450 --angle 130 --axis 1,0,1 --distance -7|Sqrt(X*X+Y*Y)
near.png|--distance 0 --angle 360 --axis 0,0,0|Sin(X*3)
spin.gif|--frames 3|Sin(X*X+Y*Y)
frames|--frames 2 --out|(X*X+Y*Y)-3'

status=0
reference=""
for build in "$@"; do
  name=${build%%=*}
  command=${build#*=}
  out="$work/$name"
  mkdir -p "$out"
  echo "$VIEWS" | while IFS='|' read -r file options expr; do
    case $options in
      *--out) $command --render $options "$out/$file" -- "$expr" ;;
      *) $command --render "$out/$file" $options -- "$expr" ;;
    esac > "$out/$file.log" 2>&1 || echo "exit $?" >> "$out/hashes-errors.txt"
  done
  (cd "$out" && find . -name "*.png" -o -name "*.gif" | sort | xargs -r sha256sum) > "$work/$name.sha256"
  if [ -s "$out/hashes-errors.txt" ]; then
    echo "picture parity: $name failed to draw:"; cat "$out"/*.log
    status=1
  fi
  if [ -z "$reference" ]; then
    reference=$name
    cat "$work/$name.sha256"
  elif ! cmp -s "$work/$reference.sha256" "$work/$name.sha256"; then
    echo "picture parity: $name's pictures differ from $reference's:"
    diff "$work/$reference.sha256" "$work/$name.sha256" || true
    status=1
  else
    echo "picture parity: $name gives $reference's bytes"
  fi
done
exit $status
