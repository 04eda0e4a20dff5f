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

# Tests run number output under a German numeric locale (a comma as decimal
# separator), as a German desktop gives it to the program.
if ! locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8'; then
  echo "setup: generating locale de_DE.UTF-8"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# Configure and build into build/ (or $BREVANTO_BUILD_DIR).
build_dir="${BREVANTO_BUILD_DIR:-$here/../build}"
cmake_args=(-S "$here/.." -B "$build_dir" -DCMAKE_BUILD_TYPE="${BREVANTO_BUILD_TYPE:-RelWithDebInfo}")
if [[ "${BREVANTO_SANITIZE:-0}" == 1 ]]; then cmake_args+=(-DBREVANTO_SANITIZE=ON); else cmake_args+=(-DBREVANTO_SANITIZE=OFF); fi
cmake "${cmake_args[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
