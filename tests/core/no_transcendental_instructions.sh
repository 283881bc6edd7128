#!/bin/sh
# Fails if any of the given objects, libraries or programs holds an x87
# transcendental instruction, and names where.
# usage: no_transcendental_instructions.sh FILE...
status=0
for file in "$@"; do
  found=$(objdump -d --no-show-raw-insn "$file" |
    grep -E '^\s+[0-9a-f]+:\s+(fsin|fcos|fsincos|fptan|fpatan|f2xm1|fyl2x|fyl2xp1)\b')
  if [ -n "$found" ]; then
    echo "$file:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "no transcendental instruction in $*"
exit $status
