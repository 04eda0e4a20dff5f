#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite in three passes, stopping
# with a non-zero exit at the first that fails:
#   bench     the benchmarks of the plain build, each once for a minimal
#             time: every one must run and the program must end cleanly;
#   sanitize  the sanitizer build (build-asan/: AddressSanitizer,
#             UndefinedBehaviorSanitizer with float-cast-overflow and the
#             range checks of the design state's arrays): every test but
#             the fuzz test, which is a sanitizer build of its own;
#   plain     the plain build (build/): every test, the fuzz test (label
#             "fuzz") included.
# The plain pass comes last, so the output ends with ctest's summary of the
# whole suite. BREVANTO_TEST_PASSES picks passes ("plain", "sanitize
# plain", ...); BREVANTO_SANITIZE=1 alone runs the sanitizer pass.
# The window tests run on Qt's offscreen platform, without a display; the
# tests labelled "xserver" (the window frame under a real window manager)
# each start an Xvfb of their own with openbox.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
if [[ -n "${BREVANTO_TEST_PASSES:-}" ]]; then
  passes="$BREVANTO_TEST_PASSES"
elif [[ "${BREVANTO_SANITIZE:-0}" == 1 ]]; then
  passes="sanitize"
else
  passes="bench sanitize plain"
fi
plain_dir="${BREVANTO_BUILD_DIR:-$root/build}"
sanitize_dir="$root/build-asan"
if [[ "${BREVANTO_SANITIZE:-0}" == 1 && -n "${BREVANTO_BUILD_DIR:-}" ]]; then
  sanitize_dir="$BREVANTO_BUILD_DIR"
fi

wants() { [[ " $passes " == *" $1 "* ]]; }
step() { echo; echo "=== $* ($(date -u +%H:%M:%S))"; }

# Every test of a build directory, without a display: no window opens on
# the desktop. ctest's own limits stop a test that hangs.
run_suite() {
  local dir="$1"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
}

if wants plain || wants bench; then
  step "plain build"
  BREVANTO_SANITIZE=0 BREVANTO_BUILD_DIR="$plain_dir" "$here/setup.sh"
fi
if wants bench; then
  step "benchmarks, once each"
  # On an X server of their own: the 3D frames need OpenGL (Mesa's
  # software GL under Xvfb).
  env -u DISPLAY -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$plain_dir/bench/brevanto_bench" --benchmark_min_time=0.01
fi
if wants sanitize; then
  step "sanitizer build"
  BREVANTO_SANITIZE=1 BREVANTO_BUILD_DIR="$sanitize_dir" "$here/setup.sh"
  step "test suite under the sanitizers"
  run_suite "$sanitize_dir" -LE fuzz
fi
if wants plain; then
  step "test suite"
  run_suite "$plain_dir"
fi
