#!/bin/sh
# Builds the program and starts it. Installs missing Debian packages first.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target surfaxo
exec build/src/app/surfaxo "$@"
