#!/bin/sh
# Runs a test on an X server of its own (Xvfb, with Mesa's OpenGL). Exit code
# 77 (skipped) when xvfb-run is missing.
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed"; exit 77; }
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
