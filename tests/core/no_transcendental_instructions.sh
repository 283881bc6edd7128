#!/bin/sh
# Fails if any of the given objects, libraries or programs holds an x87
# transcendental instruction, and names where. Fails too when it cannot look:
# no objdump, no file, or a file objdump cannot read (a check that reads
# nothing must not pass).
# usage: no_transcendental_instructions.sh FILE...
if ! command -v objdump >/dev/null 2>&1; then
  echo "objdump not found: cannot check $*" >&2
  exit 2
fi
[ $# -gt 0 ] || { echo "no file to check" >&2; exit 2; }
listing=$(mktemp) || exit 2
trap 'rm -f "$listing"' EXIT
status=0
for file in "$@"; do
  # The disassembly first, its status kept: in a pipeline it would be lost.
  if ! objdump -d --no-show-raw-insn "$file" > "$listing"; then
    echo "$file: objdump cannot read it" >&2
    status=2
    continue
  fi
  if ! grep -q -E '^\s+[0-9a-f]+:' "$listing"; then
    echo "$file: no instructions disassembled" >&2
    status=2
    continue
  fi
  found=$(grep -E '^\s+[0-9a-f]+:\s+(fsin|fcos|fsincos|fptan|fpatan|f2xm1|fyl2x|fyl2xp1)\b' "$listing")
  if [ -n "$found" ]; then
    echo "$file:"
    echo "$found"
    [ $status -eq 0 ] && status=1
  fi
done
[ $status -eq 0 ] && echo "no transcendental instruction in $*"
exit $status
