#!/usr/bin/env bash
# Set up, build everything and run the whole test suite through ctest.
# The window tests run on Qt's offscreen platform, without a display; the
# tests labelled "xserver" (the window frame under a real window manager)
# each start an Xvfb of their own with openbox.
# BREVANTO_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ "${BREVANTO_SANITIZE:-0}" == 1 ]]; then
  if [[ -z "${BREVANTO_BUILD_DIR:-}" ]]; then export BREVANTO_BUILD_DIR="$here/../build-asan"; fi
  export LSAN_OPTIONS="suppressions=$here/../tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
"$here/setup.sh"
build_dir="${BREVANTO_BUILD_DIR:-$here/../build}"
ctest_cmd=(ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)")
# No display for the offscreen part: no window opens on the desktop.
env -u DISPLAY -u WAYLAND_DISPLAY "${ctest_cmd[@]}" -LE xserver
"${ctest_cmd[@]}" -L xserver
