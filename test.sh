#!/bin/sh
# Builds everything and runs every test: Linux, the browser build
# (scripts/web.sh), the engine on other processors (scripts/ports.sh) and
# Windows (scripts/windows.sh). Installs missing Debian packages first: what
# the Linux build needs, then all the others in one apt transaction while
# the Linux build runs; the other builds start when their packages are
# there. Starts a virtual X server when there is no display for the GUI
# tests. Ends with a table of each stage's wall time.
#
# Tests run side by side (ctest -j, one per processor); those that share
# the X display take turns on it (cmake/test_kinds.cmake). Builds beside
# each other start no new compiler while the machine is busy (make -l),
# and the browser and ports' builds give way to the two that the tests
# wait for (nice): the Windows programs (then their tests under Wine,
# which mostly wait) and the Linux build.
# Arguments go to the Linux tests' ctest.
set -e
cd "$(dirname "$0")"
. scripts/stages.sh
started=$(date +%s)
mkdir -p build build-ports
SURFAXO_STAGES=$(pwd)/build/stages.txt
: > "$SURFAXO_STAGES"
rm -f build/linux-eval.status
export SURFAXO_STAGES
jobs=$(nproc)
export MAKEFLAGS="-l$jobs"

stage "install: the Linux build's packages" sh scripts/deps.sh run
stage "install: the tests' and the other builds' packages" \
  sh scripts/deps.sh tests web ports windows > build/deps.log 2>&1 &
deps=$!
stage "configure: Linux" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log
# surfaxo-eval first, for the Windows tests, which wait for it (its status
# in build/linux-eval.status), then the rest.
{
  status=0
  stage "build: Linux surfaxo-eval" cmake --build build -j"$jobs" --target surfaxo-eval || status=$?
  echo $status > build/linux-eval.status
  [ $status = 0 ] && stage "build: Linux" cmake --build build -j"$jobs"
} &
linux=$!

status=0
if ! wait $deps; then
  cat build/deps.log >&2
  exit 1
fi
# Waits for the Linux surfaxo-eval; fails when its build did.
linux_eval() {
  until [ -s build/linux-eval.status ]; do sleep 1; done
  [ "$(cat build/linux-eval.status)" = 0 ]
}
# The Windows programs (the longest road), then their tests; the engine on
# arm64 and WebAssembly, and its parity with this build's; the browser build.
{
  sh scripts/windows.sh build && linux_eval && LINUX_EVAL_BUILT=1 sh scripts/windows.sh test
} > build/windows.log 2>&1 &
windows=$!
{ linux_eval && JOBS=$jobs nice -n 10 sh scripts/ports.sh; } > build-ports/run.log 2>&1 &
ports=$!
stage "build: browser" nice -n 10 sh scripts/web.sh > build/web.log 2>&1 &
web=$!
wait $linux
# Configured again now that every package is there: tests whose programs
# (node, qemu, MinGW) were missing when it was first configured find them.
stage "configure: Linux, again" cmake -S . -B build > build/configure.log

linux_tests() {
  if [ -z "$DISPLAY" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j"$jobs" "$@"
  else
    ctest --test-dir build --output-on-failure -j"$jobs" "$@"
  fi
}
stage "test: Linux" linux_tests -LE browser "$@" || status=1
if wait $web; then
  stage "test: Linux, in the browser" linux_tests -L browser "$@" || status=1
else
  cat build/web.log >&2
  status=1
fi
wait $ports || status=1
cat build-ports/run.log
wait $windows || status=1
cat build/windows.log
stage_table "$started"
exit $status
