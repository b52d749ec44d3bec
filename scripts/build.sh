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

# pluginval, the plug-in validator the tests run: a test tool, built apart from
# the products from its sources beside the project (nothing of it is linked).
pluginval_source="${PLUGINVAL_SOURCE:-}"
for candidate in "$here/../shared/tools/pluginval" "$here/../../shared/tools/pluginval"; do
  [ -n "$pluginval_source" ] || { [ -f "$candidate/CMakeLists.txt" ] && pluginval_source="$candidate"; }
done
if [ -n "$pluginval_source" ]; then
  cmake -S "$pluginval_source" -B "$build_dir/pluginval" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build_dir/pluginval" --parallel "$jobs"
else
  echo "build.sh: no pluginval sources (shared/tools/pluginval); the plug-in validation tests will fail" >&2
fi
