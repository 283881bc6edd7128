#!/bin/sh
# Runs a command on a headless Weston of its own, with Qt on its Wayland
# platform: a runtime folder of its own, no X display to fall back to, and a
# screen that never idles (an idle Weston stops repainting, and a screenshot
# would wait for it forever). --debug lets weston-screenshooter read the screen.
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --debug \
  --socket=surfaxo-test --width=1024 --height=768 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
tries=0
while [ ! -S "$runtime/surfaxo-test" ] && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -S "$runtime/surfaxo-test" ]; then
  echo "under_weston.sh: Weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  kill $weston 2>/dev/null
  rm -rf "$runtime"
  exit 1
fi
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=surfaxo-test QT_QPA_PLATFORM=wayland "$@"
status=$?
kill $weston 2>/dev/null
wait $weston 2>/dev/null
rm -rf "$runtime"
exit $status
