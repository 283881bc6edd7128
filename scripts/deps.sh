#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any is missing. Safe to run again: it does nothing once all are there.
set -e
# By set (each script asks for its own; ./test.sh for them all):
#   run      building the window and running it: compilers, Qt, GL, the
#            picture libraries, the window's font; GoogleTest, Google
#            Benchmark, muparser, help2man and python3 because configuring
#            the build asks for them. ./run.sh installs this set only; it is
#            all the Linux build needs, so ./test.sh installs it first and
#            the rest beside the Linux build.
#   tests    the Linux tests: Xvfb and xdotool, the fonts the pictures are
#            compared in, clang (fuzzing, sanitizers), lintian, Chromium,
#            node, Weston, openbox, qemu-user, the German locale; Arb for
#            surfaxo-eval's true values and mpmath for the generated tables' check
#   web      scripts/web.sh: the page (Emscripten, node, the font and the
#            tool that cuts it down, lz4, which packs its WebAssembly)
#   ports    scripts/ports.sh: the engine for arm64 (under qemu) and WebAssembly
#   windows  scripts/windows.sh: MinGW-w64 for 64 and 32 bits, Wine (wine32
#            would pull in the i386 architecture: only the 64-bit build is
#            tested), the i386 engine under qemu, the installer and the zips
# Without arguments: run and tests.
SET_run="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libmuparser-dev qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-wayland \
libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libpng-dev libgif-dev \
dpkg-dev help2man python3 fonts-dejavu-core fonts-dejavu-extra"
SET_tests="xvfb xauth x11-utils xdotool imagemagick fonts-liberation fonts-dejavu-core \
fonts-dejavu-extra clang libclang-rt-14-dev lintian desktop-file-utils \
chromium python3-websocket nodejs weston qt6-wayland openbox locales qemu-user \
libflint-arb-dev python3-mpmath"
# The German locale the number-reading test switches to (its decimal
# separator is ","), made once the locales package is there, whichever way
# this script ends; without it that test is skipped.
german_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null && return
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null && return
  fi
  echo "No de_DE.UTF-8 locale: the test that reads numbers under it is skipped." >&2
}
SET_web="emscripten nodejs fonts-dejavu-extra python3-fonttools lz4"
SET_ports="cmake python3 g++-aarch64-linux-gnu qemu-user emscripten nodejs googletest dpkg-dev"
SET_windows="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev \
wine64 wine fonts-wine g++-i686-linux-gnu qemu-user \
cmake dpkg-dev googletest xvfb xauth xdotool zip nsis librsvg2-bin imagemagick"
# The packages they recommend come too, except for the other builds' sets
# asked for alone. The German locale comes with the tests' set.
[ $# -gt 0 ] || set -- run tests
PACKAGES=""
RECOMMENDS=--no-install-recommends
for set in "$@"; do
  case $set in
    run|tests) RECOMMENDS="" ;;
    web|ports|windows) ;;
    *) echo "deps.sh: no package set named $set (run, tests, web, ports, windows)" >&2; exit 2 ;;
  esac
  [ "$set" = tests ] && trap german_locale EXIT
  eval "PACKAGES=\"\$PACKAGES \$SET_$set\""
done
missing=""
for p in $(printf '%s\n' $PACKAGES | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
# The package lists are read again unless an update a few minutes ago did
# (./test.sh installs in two steps).
UPDATE="apt-get update -qq"
[ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -10 2>/dev/null)" ] && UPDATE=true
# Another install may hold the lock for a while (./test.sh's own, beside).
INSTALL="apt-get install -y -qq -o DPkg::Lock::Timeout=900 $RECOMMENDS"
if [ "$(id -u)" -eq 0 ]; then
  $UPDATE && DEBIAN_FRONTEND=noninteractive $INSTALL $missing && exit 0
# sudo may ask for a password only where someone can type it.
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; } &&
    sudo $UPDATE && sudo DEBIAN_FRONTEND=noninteractive $INSTALL $missing; then
  exit 0
fi
echo "These Debian packages are missing, and they could not be installed from here:$missing" >&2
echo "An administrator installs them with:" >&2
echo "  apt-get install$missing" >&2
exit 1
