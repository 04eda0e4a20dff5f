#!/usr/bin/env bash
# Runs a test on an X server of its own (Xvfb, with Mesa's OpenGL). Exit code
# 77 (skipped) when xvfb-run is missing, or when the tests skipped themselves
# there (no OpenGL context on this X server): the reasons they gave are
# printed last.
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed"; exit 77; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
xvfb-run -a -s "-screen 0 1600x1000x24" "$@" 2>&1 | tee "$out"
rc=${PIPESTATUS[0]}
if [[ $rc -eq 0 ]] && grep -q '^\[  SKIPPED \]' "$out"; then
  echo "skipped: $(grep -A1 ': Skipped$' "$out" | grep -v -e ': Skipped$' -e '^--$' | sort -u | paste -sd ';')"
  exit 77
fi
exit "$rc"
