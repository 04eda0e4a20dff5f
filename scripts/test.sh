#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite in three passes, stopping
# with a non-zero exit at the first that fails:
#   bench     the benchmarks of the plain build, each once for a minimal
#             time, those of a fixed number of runs once (BREVANTO_BENCH_ONCE):
#             every one must run and the program must end cleanly;
#             with the sanitizer pass, beside its build;
#   sanitize  the sanitizer build (build-asan/, compiled by clang when it
#             is installed, -O1 with line tables:
#             AddressSanitizer, UndefinedBehaviorSanitizer without the vptr
#             check and with float-cast-overflow, the range checks of the
#             design state's arrays) of the test
#             programs alone: every test but the fuzz test, which is a
#             sanitizer build of its own, and the benchmark check; under
#             the C.UTF-8 locale;
#   plain     the plain build (build/): every test, the fuzz test (label
#             "fuzz") included; under the German locale de_DE.UTF-8, the
#             engineers' own setting.
# Each pass ends with the number of tests it skipped and their reasons, and
# the time it took; the log ends with the times of all steps.
# BREVANTO_TEST_PASSES picks passes ("plain", "sanitize plain", ...);
# BREVANTO_SANITIZE=1 alone runs the sanitizer pass.
# The window tests run on Qt's offscreen platform, without a display; the
# tests labelled "xserver" each start an Xvfb of their own (some with
# openbox).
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
times=()
step_name=""
step_start=0
# Closes the step that runs and opens the next; `step` alone closes the last.
step() {
  local now
  now=$(date +%s)
  if [[ -n "$step_name" ]]; then
    local took=$((now - step_start))
    times+=("$(printf '%3d:%02d  %s' $((took / 60)) $((took % 60)) "$step_name")")
    echo "=== $step_name took $((took / 60)) min $((took % 60)) s"
  fi
  step_name="$*"
  step_start=$now
  if [[ -n "$step_name" ]]; then echo; echo "=== $step_name ($(date -u +%H:%M:%S))"; fi
}
summary() {
  if [[ -n "$bench_pid" ]]; then kill -- -"$bench_pid" 2>/dev/null || true; fi
  if [[ -n "$bench_tmp" ]]; then rm -rf "$bench_tmp"; fi
  step
  echo
  echo "=== time of each step (min:s)"
  printf '%s\n' "${times[@]}"
}
bench_pid=""
bench_tmp=""
trap summary EXIT

# Every test of a build directory, without a display: no window opens on
# the desktop. ctest's own limits stop a test that hangs. The tests skipped
# and their reasons come last: the JUnit file keeps the whole output of the
# tests that passed, where a suite's tests that skipped themselves are named.
# The tests' temporary folders lie in memory where the machine has a
# writable /dev/shm: every change of a project waits for the disk to hold
# it, which tells nothing the tests check and, on two cores, leaves a core
# idle while a test waits.
run_suite() {
  local dir="$1" name="$2"
  shift 2
  local junit="$dir/Testing/skipped-$name.xml"
  local rc=0
  local tmp=""
  if [[ -d /dev/shm && -w /dev/shm ]]; then tmp="$(mktemp -d /dev/shm/brevanto-tests.XXXXXX)"; fi
  env -u DISPLAY -u WAYLAND_DISPLAY ${tmp:+TMPDIR="$tmp"} \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --output-junit "$junit" \
      --test-output-size-passed 10000000 "$@" || rc=$?
  if [[ -n "$tmp" ]]; then rm -rf "$tmp"; fi
  if [[ -f "$junit" ]] && command -v python3 >/dev/null 2>&1; then
    python3 "$here/skipped_tests.py" "$junit" "$name"
  fi
  return "$rc"
}

if wants plain || wants bench; then
  step "plain build"
  BREVANTO_SANITIZE=0 BREVANTO_BUILD_DIR="$plain_dir" "$here/setup.sh"
fi
# The benchmarks, one after the other in one process, keep one core busy:
# when the sanitizer build follows, they run beside it, which has work for
# every other core, and their output follows the build's.
# On an X server of their own: the 3D frames need OpenGL (Mesa's software
# GL under Xvfb). Their temporary folders lie in memory, as the suites' do:
# the huge project files of the open benchmarks (up to 1.6 GB each, several
# GB written in all) would otherwise be written out to the disk beside the
# build, which the check, reading no figure, does not need.
# Only where memory has room for them beside the build (8 GB free).
bench_tmp=""
shm_free_kb="$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }' || true)"
if [[ -d /dev/shm && -w /dev/shm && "${shm_free_kb:-0}" =~ ^[0-9]+$ ]] \
  && (( shm_free_kb > 8 * 1024 * 1024 )); then
  bench_tmp="$(mktemp -d /dev/shm/brevanto-bench.XXXXXX)"
fi
bench_command=(env -u DISPLAY -u WAYLAND_DISPLAY ${bench_tmp:+TMPDIR="$bench_tmp"} BREVANTO_BENCH_ONCE=1
  xvfb-run -a -s "-screen 0 1600x1000x24" "$plain_dir/bench/brevanto_bench" --benchmark_min_time=0.01)
# Waits for the benchmarks started beside the sanitizer build, prints what
# they wrote and their time, and fails as they did.
bench_result() {
  local rc=0 took
  wait "$bench_pid" || rc=$?
  bench_pid=""
  took=$(($(date +%s) - bench_start))
  echo
  echo "=== benchmarks, once each (beside the sanitizer build)"
  cat "$bench_log"
  rm -f "$bench_log"
  times+=("$(printf '%3d:%02d  %s' $((took / 60)) $((took % 60)) "benchmarks, once each (beside the sanitizer build)")")
  echo "=== the benchmarks took $((took / 60)) min $((took % 60)) s"
  return "$rc"
}
bench_log=""
bench_start=0
if wants bench && wants sanitize; then
  bench_log="$(mktemp)"
  bench_start=$(date +%s)
  # A group of its own, which a failing build ends as a whole.
  setsid "${bench_command[@]}" >"$bench_log" 2>&1 </dev/null &
  bench_pid=$!
elif wants bench; then
  step "benchmarks, once each"
  "${bench_command[@]}"
fi
if wants sanitize; then
  step "sanitizer build of the test programs"
  BREVANTO_SANITIZE=1 BREVANTO_BUILD_DIR="$sanitize_dir" "$here/setup.sh" brevanto_tests
  if [[ -n "$bench_pid" ]]; then
    step
    bench_result
  fi
  step "test suite under the sanitizers (C.UTF-8)"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 run_suite "$sanitize_dir" sanitize -LE "fuzz|bench"
fi
if wants plain; then
  step "test suite (de_DE.UTF-8)"
  LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 run_suite "$plain_dir" plain
fi
