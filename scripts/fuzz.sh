#!/bin/sh
# Builds the parser's libFuzzer target with clang, runs it for a bounded time
# (FUZZ_TIME seconds, 60 by default) on short inputs, then once on a few long
# texts. Any crash, sanitizer report, leak, timeout or failed check fails.
# Twice: on the x87's Extended and on the software one (SoftExtended, the
# arithmetic arm64 and WebAssembly compute in).
set -e
cd "$(dirname "$0")/.."
FUZZ_TIME="${FUZZ_TIME:-60}"

# fuzz BUILD-DIR [CMAKE-ARGUMENTS...]
fuzz() {
BUILD=$1
shift
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSURFAXO_FUZZ=ON -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF "$@"
cmake --build "$BUILD" -j2 --target fuzz_parse
FUZZER="$BUILD/fuzz/fuzz_parse"

WORK="$BUILD/fuzz-run"
rm -rf "$WORK/long"
mkdir -p "$WORK/corpus" "$WORK/long"

# Seeds: the sample expressions and a few edge cases.
i=0
for e in "(X*X+Y*Y)-3" "Sin(X*X+Y*Y)" "Cos(X*X+Y*Y)" "Sin(X*X)+Cos(Y*Y)" "cos(X*X)*Sin(Y*Y)" \
         "Atan(X*X+Y*Y)" "Sin(X*3)" "7 MOD 4 MOD 3" "2 ^ 3 ^ 2" "-(-3)" "SQRT(-1) + )" \
         "1E12345" ".5E+1" "2E+" "ROUND(X) MOD TRUNC(Y)" "EXP(11356) * SQR(1E2466)" "2 + !"; do
  i=$((i + 1))
  printf '%s' "$e" > "$WORK/corpus/seed$i"
done

repeat() {  # repeat TEXT COUNT: TEXT written COUNT times
  awk -v t="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", t }'
}
# Around the longest text accepted (65534 characters), and far beyond it.
{ repeat " " 65533; printf X; } > "$WORK/long/longest-accepted"
{ repeat " " 65534; printf X; } > "$WORK/long/one-too-long"
repeat "1+" 32766 > "$WORK/long/long-sum"; printf 1 >> "$WORK/long/long-sum"
repeat "(" 70000 > "$WORK/long/deep-parens"
repeat "1" 65534 > "$WORK/long/long-digits"
repeat "-X*" 21844 > "$WORK/long/long-product"; printf 2 >> "$WORK/long/long-product"
repeat "Q" 65534 > "$WORK/long/long-name"
head -c 300000 /dev/urandom > "$WORK/long/random-bytes"

"$FUZZER" -max_total_time="$FUZZ_TIME" -max_len=300 -timeout=5 -rss_limit_mb=2048 \
  -dict=fuzz/parse.dict -print_final_stats=1 "$WORK/corpus"
"$FUZZER" -timeout=10 -rss_limit_mb=2048 "$WORK"/long/*
}

fuzz build-fuzz -DSURFAXO_SOFT_EXTENDED=OFF
fuzz build-fuzz-soft -DSURFAXO_SOFT_EXTENDED=ON
echo "fuzz.sh: no failure"
