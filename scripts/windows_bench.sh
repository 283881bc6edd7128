#!/bin/sh
# The per-point benchmark (bench_parse) on both systems of this machine: the
# Linux build natively and the Windows build under Wine, each pinned to one
# core. Run after scripts/windows.sh (it uses its libraries and source list):
#   sh scripts/windows_bench.sh [--benchmark_repetitions=3 ...]
# Google Benchmark and muparser are cross-built once from Debian's source
# packages into build-windows/deps-bench.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
B=$ROOT/build-windows
S=$B/deps-src
DEPS=$B/deps-bench
LOGS=$B/logs
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
[ -f "$B/deps/stamp" ] || { echo "run scripts/windows.sh first"; exit 2; }

if [ ! -f "$DEPS/lib/libmuparser.a" ]; then
  rm -rf "$DEPS" "$S/bench"
  cp -a "$B/deps" "$DEPS"
  mkdir -p "$S/bench"
  O="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$S/apt -o Dir::State::Lists=$S/apt/lists -o Dir::Cache=$S/apt/cache -o APT::Sandbox::User=root"
  # shellcheck disable=SC2086
  (cd "$S/bench" && apt-get $O source -qq benchmark muparser) > "$LOGS/bench-source.log" 2>&1
  # Debian's benchmark takes its version from git, which a source package lacks.
  cmake -S "$S"/bench/benchmark-*/ -B "$S/bench/benchmark-build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DGIT_VERSION=1.7.1 -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$DEPS" > "$LOGS/bench-deps.log"
  cmake -S "$S"/bench/muparser-*/ -B "$S/bench/muparser-build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DENABLE_OPENMP=OFF -DENABLE_SAMPLES=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX="$DEPS" >> "$LOGS/bench-deps.log"
  for lib in benchmark muparser; do
    cmake --build "$S/bench/$lib-build" -j"$(nproc)" >> "$LOGS/bench-deps.log"
    cmake --install "$S/bench/$lib-build" >> "$LOGS/bench-deps.log"
  done
  # A static muparser must be declared so to its header, which its .pc does not say.
  sed -i 's/^Cflags: .*/& -DMUPARSER_STATIC/' "$DEPS/lib/pkgconfig/muparser.pc"
fi

cmake -S . -B "$B/bench" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DSURFAXO_WINDOWS_DEPS="$DEPS" \
  -DCMAKE_BUILD_TYPE=Release -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=ON > "$LOGS/bench-configure.log"
cmake --build "$B/bench" --target bench_parse -j"$(nproc)" > "$LOGS/bench-build.log"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSURFAXO_GUI=OFF > "$LOGS/bench-configure.log"
cmake --build build-bench --target bench_parse -j"$(nproc)" >> "$LOGS/bench-build.log"

echo "== Linux"
taskset -c 0 build-bench/bench/bench_parse "$@"
echo "== Windows, under Wine"
export WINEPREFIX="$B/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || /usr/lib/wine/wine64 wineboot --init > "$LOGS/wineboot.log" 2>&1
# Wine's output to a file, then shown: to a terminal or /dev/null it is slow.
taskset -c 0 /usr/lib/wine/wine64 "$B/bench/bench/bench_parse.exe" "$@" > "$LOGS/bench-windows.txt" 2>&1 \
  || { cat "$LOGS/bench-windows.txt"; exit 1; }
cat "$LOGS/bench-windows.txt"
