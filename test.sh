#!/bin/sh
# Builds everything and runs every test. Installs missing Debian packages first,
# and starts a virtual X server when there is no display for the GUI tests.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure "$@"
fi
exec ctest --test-dir build --output-on-failure "$@"
