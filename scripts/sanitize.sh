#!/bin/sh
# Builds the portable core, surfaxo-eval and their tests with AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan, and runs the tests there.
# Any report of either sanitizer fails the run.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-asan"
JOBS=${JOBS:-2}

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
  -DSURFAXO_SANITIZE=ON -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS"

# halt_on_error makes a UBSan finding fail its test as an ASan one does.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_OPTIONS UBSAN_OPTIONS
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
