#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any is missing. Safe to run again: it does nothing once all are there.
set -e
PACKAGES="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libmuparser-dev qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev \
libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libpng-dev libcli11-dev libgif-dev libimagequant-dev dpkg-dev \
xvfb xauth x11-utils xdotool imagemagick fonts-liberation fonts-dejavu-core fonts-dejavu-extra \
clang libclang-rt-14-dev help2man lintian desktop-file-utils \
chromium python3-websocket locales"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
# The German locale the number-reading test switches to (its decimal
# separator is ","); without it that test is skipped.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "No de_DE.UTF-8 locale: its test will be skipped."
fi
