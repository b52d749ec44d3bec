#!/usr/bin/env bash
# Installs, builds and runs every test. Extra arguments go to ctest (-R NAME, ...).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/build.sh

build_dir="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 300 "$@"
