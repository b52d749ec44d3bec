#!/usr/bin/env bash
# Installs what the build needs, then configures and builds everything.
#   BUILD_DIR  build folder (default: build)
#   BUILD_TYPE CMake build type (default: RelWithDebInfo)
#   JOBS       parallel jobs (default: all cores)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh

build_dir="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$build_dir" --parallel "$jobs"
