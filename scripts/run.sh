#!/usr/bin/env bash
# Set up, build and start Brevanto.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/setup.sh"
build_dir="${BREVANTO_BUILD_DIR:-$here/../build}"
exec "$build_dir/app/brevanto" "$@"
