#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any is missing. Safe to run again: it does nothing once all are there.
set -e
PACKAGES="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libmuparser-dev qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev \
libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libpng-dev libcli11-dev libgif-dev libimagequant-dev dpkg-dev \
xvfb xauth x11-utils xdotool imagemagick fonts-liberation fonts-dejavu-core fonts-dejavu-extra \
clang libclang-rt-14-dev help2man lintian desktop-file-utils \
chromium python3-websocket"
# With arguments: those packages instead, without the ones they recommend
# (scripts/windows.sh's).
RECOMMENDS=""
if [ $# -gt 0 ]; then
  PACKAGES="$*"
  RECOMMENDS=--no-install-recommends
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $RECOMMENDS $missing
fi
