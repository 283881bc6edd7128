#!/bin/sh
# Builds everything and runs every test, for Linux and then for Windows
# (scripts/windows.sh). Installs missing Debian packages first, and starts a
# virtual X server when there is no display for the GUI tests.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh
# The other builds' packages, all in one go, then the browser build
# (build-web/surfaxo.html and the handler tests in WebAssembly), beside the
# Linux build; the page's tests run with the rest.
mkdir -p build
{ sh scripts/deps.sh web ports windows && sh scripts/web.sh; } > build/web.log 2>&1 &
web=$!
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
status=0
if ! wait $web; then
  cat build/web.log >&2
  status=1
fi
# The engine on arm64 and WebAssembly, its tests and the parity test against
# this build's surfaxo-eval (scripts/ports.sh), beside the Linux tests.
mkdir -p build-ports
sh scripts/ports.sh > build-ports/run.log 2>&1 &
ports=$!
if [ -z "$DISPLAY" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure "$@" || status=$?
else
  ctest --test-dir build --output-on-failure "$@" || status=$?
fi
wait $ports || status=1
cat build-ports/run.log
# The Windows programs, cross-built and tested under Wine (an X server of its own).
sh scripts/windows.sh || status=$?
exit $status
