#!/bin/sh
# Builds the browser build: build-web/surfaxo.html, the window program in one
# self-contained page, and the handler tests compiled to WebAssembly
# (build-web/tests/app/handlers/handlers_test.js, run by node). Installs the
# Debian packages it needs first: Emscripten, node, the window's font and
# fontTools, which cuts the font down for the page.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh web
# Emscripten's optimiser loads Debian's node modules (acorn) from here.
export NODE_PATH=/usr/share/nodejs
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF \
  > build-web/configure.log 2>&1 || { cat build-web/configure.log >&2; exit 1; }
cmake --build build-web -j"$(nproc)" --target surfaxo_page handlers_test
echo "build-web/surfaxo.html: $(wc -c < build-web/surfaxo.html) bytes"
