#!/bin/sh
# The engine's cost per point (bench/bench_engine.cpp, a whole 91 x 91 pass
# of each sample, best of PASSES) on the x87, on the software Extended
# natively, and in WebAssembly under node, side by side in one run. Release
# builds into build-bench-x87/, build-bench-soft/ and build-wasm/. Pin it to
# one core for steady figures: taskset -c 0 sh scripts/ports_bench.sh
set -e
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
PASSES="${PASSES:-20}"
cmake -S . -B build-bench-x87 -DCMAKE_BUILD_TYPE=Release -DSURFAXO_TEXT_ONLY=ON > /dev/null
cmake -S . -B build-bench-soft -DCMAKE_BUILD_TYPE=Release -DSURFAXO_TEXT_ONLY=ON \
  -DSURFAXO_SOFT_EXTENDED=ON > /dev/null
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DSURFAXO_TEXT_ONLY=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node > /dev/null
for dir in build-bench-x87 build-bench-soft build-wasm; do
  cmake --build "$dir" --target bench_engine > /dev/null
done
out=$(mktemp -d)
build-bench-x87/bench/bench_engine "$PASSES" > "$out/x87"
build-bench-soft/bench/bench_engine "$PASSES" > "$out/soft"
node build-wasm/bench/bench_engine.js "$PASSES" > "$out/wasm"
echo "ns per point, best of $PASSES passes; goals: soft within 6x of the x87, wasm within 10x"
printf '%-19s %8s %8s %7s %8s %7s %10s\n' sample x87 soft ratio wasm ratio "wasm plot"
paste "$out/x87" "$out/soft" "$out/wasm" | awk '{
  n = NF; w = $n; s = $(n - 2); x = $(n - 4); name = $1;
  for (i = 2; i <= n - 5; i++) name = name " " $i;
  printf "%-19s %8.1f %8.1f %6.1fx %8.1f %6.1fx %7.1f ms\n", name, x, s, s / x, w, w / x, w * 8281 / 1e6
}'
rm -r "$out"
