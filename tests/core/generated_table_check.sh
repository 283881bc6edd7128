#!/bin/sh
# Fails unless GENERATOR, run by PYTHON, writes exactly STORED: a generated
# table must never drift from its script. A generator that fails, or writes
# nothing, fails the check too.
# usage: generated_table_check.sh PYTHON GENERATOR STORED
python=$1 generator=$2 stored=$3
out=$(mktemp) || exit 2
trap 'rm -f "$out"' EXIT
if ! "$python" "$generator" > "$out"; then
  echo "$generator failed" >&2
  exit 2
fi
if [ ! -s "$out" ]; then
  echo "$generator wrote nothing" >&2
  exit 2
fi
if ! diff -u "$stored" "$out" > /dev/null; then
  echo "$stored differs from what $generator writes now:" >&2
  diff -u "$stored" "$out" | head -40 >&2
  exit 1
fi
echo "$stored is what $generator writes"
