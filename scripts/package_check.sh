#!/bin/sh
# Proves the Debian package on a minimal Debian system: installs
# BUILD/surfaxo_*.deb (with what it depends on, nothing it only recommends)
# into a fresh bookworm chroot, draws a picture there with surfaxo-eval, and
# shows the window there on the same virtual X server as the build tree's
# window; the two windows' pictures must be the same, pixel for pixel, and
# the two surfaxo-eval pictures the same bytes.
#
#   sh scripts/package_check.sh [BUILD]     (as root; BUILD defaults to build)
#
# SURFAXO_CHECK_BASE=DIR starts from a copy of an existing minbase system
# instead of bootstrapping one (for running the check again by hand).
set -e
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
deb=$(ls "$build"/surfaxo_*.deb)
mirror=http://deb.debian.org/debian
title=Tridimensionales   # part of the main window's title
export DEBIAN_FRONTEND=noninteractive

for tool in debootstrap xdotool import compare Xvfb; do
  command -v "$tool" >/dev/null || missing=1
done
if [ -n "$missing" ]; then
  apt-get update -qq
  apt-get install -y -qq debootstrap xdotool imagemagick xvfb
fi

work=$(mktemp -d /var/tmp/surfaxo-package-check.XXXXXX)
root=$work/root
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for m in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
  done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

echo "package check: a minimal bookworm system"
if [ -n "$SURFAXO_CHECK_BASE" ]; then
  cp -a "$SURFAXO_CHECK_BASE" "$root"
else
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

echo "package check: installing $(basename "$deb")"
chroot "$root" sh -c 'apt-get update -qq &&
  apt-get install -y -qq --no-install-recommends ./tmp/surfaxo_*.deb' >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; exit 1; }
chroot "$root" dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' surfaxo 'fonts-*' |
  awk '$1 == "ii" { print " ", $2, $3 }'

echo "package check: surfaxo-eval --render without a display"
chroot "$root" env -u DISPLAY surfaxo-eval --render /tmp/eval.png "X*Y"
env -u DISPLAY "$build/src/eval/surfaxo-eval" --render "$work/eval-tree.png" "X*Y"
compare -metric AE "$work/eval-tree.png" "$root/tmp/eval.png" "$work/eval-diff.png" ||
  { echo; echo "surfaxo-eval's pictures differ" >&2; exit 1; }
echo " pixels differ in the surfaxo-eval pictures"
# Drawn without OpenGL, the picture is the same file, byte for byte.
cmp "$work/eval-tree.png" "$root/tmp/eval.png" ||
  { echo "surfaxo-eval's picture files differ" >&2; exit 1; }
# The film's library (giflib) comes with the package too.
chroot "$root" env -u DISPLAY surfaxo-eval --render /tmp/eval.gif --frames 2 "X*Y"
test -s "$root/tmp/eval.gif"

# One virtual X server for both windows; the chroot reaches it through the
# socket directory.
mkdir -p /tmp/.X11-unix "$root/tmp/.X11-unix"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# Starts a window with the given command, plots the first item of the list
# (Enter presses the focused "Grafica" button), takes its picture, ends it.
shoot() {
  picture=$1; shift
  "$@" >"$work/window.log" 2>&1 &
  pid=$!
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -1)
  [ -n "$id" ] || { cat "$work/window.log"; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$id" key Return
  sleep 2
  import -window "$id" "$picture"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "package check: the window, from the build tree and from the package"
shoot "$work/window-tree.png" "$build/src/app/surfaxo"
shoot "$work/window-package.png" chroot "$root" env DISPLAY="$DISPLAY" HOME=/root surfaxo
keep=${SURFAXO_CHECK_PICTURES:-}
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/window-tree.png" "$work/window-package.png" "$work/eval-tree.png" "$keep/"
fi
compare -metric AE "$work/window-tree.png" "$work/window-package.png" "$work/window-diff.png" ||
  { echo; echo "the installed window looks different from the build tree's" >&2;
    [ -n "$keep" ] && cp "$work/window-diff.png" "$keep/"; exit 1; }
echo " pixels differ in the window pictures"
echo "package check: passed"
