#!/usr/bin/env bash
# Set up, build and run the whole test suite through ctest.
# Window tests need a display: without one the suite runs under xvfb-run.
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
if [[ -z "${DISPLAY:-}" ]]; then
  # Start the display search at a number of our own, so that runs on one
  # machine at the same time do not pick the same server.
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1600x1000x24" "${ctest_cmd[@]}"
fi
exec "${ctest_cmd[@]}"
