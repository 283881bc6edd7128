#!/bin/sh
# Builds the window program alone and starts it. Installs first the Debian
# packages that building and running it need, when any is missing (not the
# tests' ones: ./test.sh brings those).
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target surfaxo
exec build/src/app/surfaxo "$@"
