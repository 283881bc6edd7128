#!/bin/sh
# The engine on other processors, with the same bits as on x86-64: builds the
# engine, the core's and the scene's tests and surfaxo-eval (its pictures
# with libpng, giflib and zlib cross-built by scripts/picture_libraries.sh)
# for
#   arm64 Linux   Debian's g++-aarch64-linux-gnu, into build-aarch64/, run
#                 under qemu-user (qemu-aarch64 -L /usr/aarch64-linux-gnu);
#   WebAssembly   Debian's emscripten, into build-wasm/, run under node;
# runs the tests on both, then the parity tests (scripts/parity.sh,
# scripts/picture_parity.sh): the corpus and a table of pictures, films and
# frames through surfaxo-eval on x86-64, arm64 and WebAssembly must give
# byte-identical output. Installs what it needs, as ./test.sh does (which
# runs it beside the Linux tests).
#
# The x86-64 reference is X86_EVAL (default build/src/eval/surfaxo-eval, made
# by ./test.sh); when it is missing, a text-only x86-64 build is made in
# build-x86-64/. JOBS (default 1) is each build's parallelism: the two
# builds run at the same time.
set -e
cd "$(dirname "$0")/.."
. scripts/stages.sh
sh scripts/deps.sh ports
# emscripten's JavaScript optimiser finds its modules (acorn) there.
export NODE_PATH=/usr/share/nodejs
JOBS="${JOBS:-1}"
TARGETS="surfaxo-eval core_numeric_tests core_sampler_tests parser_tests scene_renderer_test \
drawn_points_test software_gl_api_test"
log=build-ports
mkdir -p "$log"

# build NAME DIR CC AR CMAKE-ARGUMENTS...: the picture libraries with CC and
# AR (kept in DIR/picture-deps), then configure and build the targets, the
# output in build-ports/NAME.log.
build() {
  name=$1 dir=$2 cc=$3 ar=$4
  shift 4
  {
    sh scripts/picture_libraries.sh "$PWD/$dir/picture-deps" "$cc" "$ar" "$log/$name-sources.log" zlib &&
    "$@" -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSURFAXO_TEXT_ONLY=ON \
      -DSURFAXO_PICTURE_DEPS="$PWD/$dir/picture-deps" &&
      cmake --build "$dir" -j"$JOBS" --target $TARGETS
  } > "$log/$name.log" 2>&1 || { echo "ports.sh: the $name build failed:"; tail -30 "$log/$name.log"; return 1; }
}

status=0
stage "build: arm64 engine" build arm64 build-aarch64 aarch64-linux-gnu-gcc aarch64-linux-gnu-ar \
  cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake &
arm=$!
stage "build: WebAssembly engine" build wasm build-wasm emcc emar emcmake cmake -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node &
wasm=$!
X86_EVAL="${X86_EVAL:-build/src/eval/surfaxo-eval}"
if [ ! -x "$X86_EVAL" ]; then
  build x86-64 build-x86-64 gcc ar cmake || status=1
  X86_EVAL=build-x86-64/src/eval/surfaxo-eval
fi
wait $arm || status=1
wait $wasm || status=1
[ $status -eq 0 ] || exit $status

# The core's and the scene's tests on both, through each build's emulator
# (CTest's CMAKE_CROSSCOMPILING_EMULATOR).
stage "test: arm64 engine under qemu" ctest --test-dir build-aarch64 --output-on-failure -j"$JOBS" || status=1
stage "test: WebAssembly engine under node" ctest --test-dir build-wasm --output-on-failure -j"$JOBS" || status=1

stage "test: ports' parity" sh scripts/parity.sh "$log/parity" \
  "x86-64=$X86_EVAL" \
  "arm64=qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/src/eval/surfaxo-eval" \
  "wasm=node build-wasm/src/eval/surfaxo-eval.js" || status=1
stage "test: ports' pictures" sh scripts/picture_parity.sh "$log/pictures" \
  "x86-64=$X86_EVAL" \
  "arm64=qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/src/eval/surfaxo-eval" \
  "wasm=node build-wasm/src/eval/surfaxo-eval.js" || status=1
exit $status
