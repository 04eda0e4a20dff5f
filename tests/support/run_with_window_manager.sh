#!/bin/sh
# Runs a window test on an X server of its own (Xvfb) under the openbox window
# manager, so that its windows get a real title bar and frame. Exit code 77
# (skipped) when xvfb-run, openbox or xprop is missing.
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  log="$(mktemp)"
  # Waits until the window manager started has taken the screen (0), or
  # until it has ended or 10 s have passed (1).
  taken() {
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
      kill -0 "$wm" 2>/dev/null || return 1
      i=$((i + 1))
      [ "$i" -gt 100 ] && return 1
      sleep 0.1
    done
    kill -0 "$wm" 2>/dev/null
  }
  # A window manager that ends at once (its X connection refused while the
  # server still settles) is started again, twice at most; what it said is
  # printed when it never takes the screen. The mark a window manager that
  # ended left on the screen goes first, so that it is not taken for the
  # next one.
  tries=0
  while :; do
    tries=$((tries + 1))
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    taken && break
    kill -9 "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    if [ "$tries" -ge 3 ]; then
      echo "openbox did not start ($tries tries); it said:"
      cat "$log"
      rm -f "$log"
      exit 1
    fi
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
    sleep 0.5
  done
  # Up: what it says from now on is not wanted, and a test ended by its
  # time limit leaves no file behind.
  rm -f "$log"
  BREVANTO_TEST_WINDOW_MANAGER=1 "$@"
  rc=$?
  kill "$wm" 2>/dev/null
  exit "$rc"
' sh "$@"
