#!/bin/sh
# Runs a command on an X server of its own with openbox managing its windows,
# Qt on its X11 platform.
set -u
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  QT_QPA_PLATFORM=xcb "$@"
  status=$?
  kill $wm 2>/dev/null
  exit $status' under_window_manager "$@"
