#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any is missing. Safe to run again: it does nothing once all are there.
set -e
PACKAGES="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libmuparser-dev qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev \
libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libpng-dev libgif-dev libimagequant-dev dpkg-dev \
xvfb xauth x11-utils xdotool imagemagick fonts-liberation fonts-dejavu-core fonts-dejavu-extra \
clang libclang-rt-14-dev help2man lintian desktop-file-utils \
chromium python3-websocket python3-mpmath nodejs weston qt6-wayland openbox locales qemu-user"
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
# The other builds' sets, by name: each script asks for its own, and
# ./test.sh for all of them at once (one download, one unpacking, beside the
# Linux build) so that none of the scripts waits for packages later.
#   web      scripts/web.sh: the page (Emscripten, node, the font and the
#            tool that cuts it down)
#   ports    scripts/ports.sh: the engine for arm64 (under qemu) and WebAssembly
#   windows  scripts/windows.sh: MinGW-w64 for 64 and 32 bits, Wine (wine32
#            would pull in the i386 architecture: only the 64-bit build is
#            tested), the i386 engine under qemu, the installer and the zips
SET_web="emscripten nodejs fonts-dejavu-extra python3-fonttools"
SET_ports="cmake python3 g++-aarch64-linux-gnu qemu-user emscripten nodejs googletest"
SET_windows="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev \
wine64 wine fonts-wine g++-i686-linux-gnu qemu-user \
cmake dpkg-dev googletest xvfb xauth xdotool zip nsis librsvg2-bin imagemagick"
# With arguments: those sets instead, without the packages they recommend.
RECOMMENDS=""
if [ $# -gt 0 ]; then
  PACKAGES=""
  for set in "$@"; do
    case $set in
      web) PACKAGES="$PACKAGES $SET_web" ;;
      ports) PACKAGES="$PACKAGES $SET_ports" ;;
      windows) PACKAGES="$PACKAGES $SET_windows" ;;
      *) echo "deps.sh: no package set named $set (web, ports, windows)" >&2; exit 2 ;;
    esac
  done
  RECOMMENDS=--no-install-recommends
else
  trap german_locale EXIT
fi
missing=""
for p in $(printf '%s\n' $PACKAGES | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $RECOMMENDS $missing && exit 0
# sudo may ask for a password only where someone can type it.
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; } &&
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $RECOMMENDS $missing; then
  exit 0
fi
echo "These Debian packages are missing, and they could not be installed from here:$missing" >&2
echo "An administrator installs them with:" >&2
echo "  apt-get install$missing" >&2
exit 1
