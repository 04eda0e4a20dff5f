#!/usr/bin/env bash
# Set up, build and start Brevanto. Builds only the program and the resource
# files it loads (the picture library), not the tests and benchmarks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/setup.sh" brevanto
build_dir="${BREVANTO_BUILD_DIR:-$here/../build}"
exec "$build_dir/app/brevanto" "$@"
