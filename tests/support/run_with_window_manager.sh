#!/bin/sh
# Runs a window test on an X server of its own (Xvfb) under the openbox window
# manager, so that its windows get a real title bar and frame. Exit code 77
# (skipped) when xvfb-run, openbox or xprop is missing.
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Wait until the window manager has taken the screen.
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then echo "openbox did not start"; kill "$wm"; exit 1; fi
    sleep 0.1
  done
  BREVANTO_TEST_WINDOW_MANAGER=1 "$@"
  rc=$?
  kill "$wm" 2>/dev/null
  exit "$rc"
' sh "$@"
