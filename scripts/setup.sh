#!/usr/bin/env bash
# Installs the Debian packages Brevanto needs to build, run and test, then
# configures and builds. Idempotent: only packages that are missing are
# installed. Arguments name the build targets (run.sh: the program and its
# resource files); without any, everything is built (tests and benchmarks).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The tests run under the engineers' own settings: German (a comma as
# decimal separator) and Chinese.
for loc in de_DE zh_CN; do
  if ! locale -a 2>/dev/null | grep -qixE "${loc}\.utf-?8"; then
    echo "setup: generating locale ${loc}.UTF-8"
    "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done

# Configure and build into build/ (or $BREVANTO_BUILD_DIR) with Ninja; a
# folder configured before with another generator keeps its own. ccache is
# used when installed (CMakeLists.txt). Under CI every warning is an error.
build_dir="${BREVANTO_BUILD_DIR:-$here/../build}"
cache="$build_dir/CMakeCache.txt"
cmake_args=(-S "$here/.." -B "$build_dir" -DCMAKE_BUILD_TYPE="${BREVANTO_BUILD_TYPE:-RelWithDebInfo}")
# Both builds compile with clang when it is installed, which takes under
# half GCC's time for this code (CMakeLists.txt); BREVANTO_COMPILER names
# another (empty: the system's, CXX else c++), and CXX does so for the plain
# build. A build folder keeps the compiler it was first configured with: one
# configured with another is configured afresh, with the generator it had.
if [[ "${BREVANTO_SANITIZE:-0}" == 1 ]]; then
  cmake_args+=(-DBREVANTO_SANITIZE=ON)
  cxx="${BREVANTO_COMPILER-$(command -v clang++ || true)}"
else
  cmake_args+=(-DBREVANTO_SANITIZE=OFF)
  cxx="${BREVANTO_COMPILER-${CXX:-$(command -v clang++ || true)}}"
fi
# Stop before the folder is configured afresh for a compiler that is not there.
if [[ -n "$cxx" ]] && ! command -v "$cxx" >/dev/null 2>&1; then
  echo "setup: the build's compiler $cxx (BREVANTO_COMPILER) is not installed" >&2
  exit 1
fi
cmake_args+=(-DBREVANTO_COMPILER="$cxx")
cxx="$(command -v "${cxx:-${CXX:-c++}}" || true)"
if [[ -f "$cache" ]]; then
  had="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
  # A compiler named before the first configure is not in the cache, only
  # in CMake's record of the compiler it found.
  if [[ -z "$had" ]]; then
    had="$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build_dir"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | tail -1)"
  fi
  if [[ -n "$had" && -n "$cxx" && "$(realpath "$had")" != "$(realpath "$cxx")" ]]; then
    echo "setup: $build_dir was configured with $had; configuring it afresh with $cxx"
    cmake_args+=(--fresh -G "$(sed -n 's/^CMAKE_GENERATOR:[A-Z]*=//p' "$cache")")
  fi
elif command -v ninja >/dev/null 2>&1; then
  cmake_args+=(-G Ninja)
fi
if [[ "${CI:-}" == true ]]; then cmake_args+=(-DBREVANTO_WARNINGS_AS_ERRORS=ON); else cmake_args+=(-DBREVANTO_WARNINGS_AS_ERRORS=OFF); fi
# CI reads failures from file and line alone: line tables in place of full
# debug records (BREVANTO_LINE_TABLES_ONLY), the same code, compiled faster.
if [[ "${CI:-}" == true ]]; then cmake_args+=(-DBREVANTO_LINE_TABLES_ONLY=ON); else cmake_args+=(-DBREVANTO_LINE_TABLES_ONLY=OFF); fi
cmake "${cmake_args[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
