#!/usr/bin/env bash
# Installs what the build needs, then configures and builds everything.
#   BUILD_DIR  build folder (default: build)
#   BUILD_TYPE CMake build type (default: RelWithDebInfo)
#   JOBS       parallel jobs (default: all cores)
#   DEBUG_INFO lines (the default) or full: the debug information of a
#              RelWithDebInfo build (full for gdb's locals and types)
#   SANITIZE   sanitizers of the products and of pluginval, as gcc's
#              -fsanitize takes them (address, address,undefined), for a
#              build folder of their own (BUILD_DIR=build-asan); default none
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh

build_dir="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  ${DEBUG_INFO:+-DLINQORA_DEBUG_INFO="$DEBUG_INFO"} ${SANITIZE:+-DLINQORA_SANITIZE="$SANITIZE"}

# pluginval, the plug-in validator the tests run: a test tool, built apart from
# the products from sources outside the tree (nothing of it is linked):
#   PLUGINVAL_SOURCE_DIR  a checkout of pluginval's repository at the commit
#                         below
#   ../shared/tools/pluginval  a wrapper CMakeLists.txt beside the project with
#                         the same sources in its pluginval/ folder
#   PLUGINVAL_SOURCE      (older) a folder laid out as that one
# Whichever it is, the sources are built through cmake/pluginval, which builds
# them on the project's mended JUCE (cmake/LinqoraJuceFixes.cmake).
# With none of them, no pluginval is built and the validation tests are skipped
# (CI, with LINQORA_REQUIRE_PLUGINVAL=1, fails them instead).
pluginval_repository="https://github.com/Tracktion/pluginval"
pluginval_commit="b107dd2"
pluginval_wrapper=""
pluginval_options=()
# A folder laid out as ../shared/tools/pluginval (wrapper and sources together).
is_wrapper() { [ -f "$1/CMakeLists.txt" ] && [ -f "$1/pluginval/CMakeLists.txt" ]; }
if [ -n "${PLUGINVAL_SOURCE_DIR:-}" ]; then
  source_dir="$(cd "$PLUGINVAL_SOURCE_DIR" 2>/dev/null && pwd)" || source_dir=""
  if [ -n "$source_dir" ] && is_wrapper "$source_dir"; then
    pluginval_wrapper="$here/cmake/pluginval"
    pluginval_options=(-DPLUGINVAL_SOURCE_DIR="$source_dir/pluginval")
  elif [ -n "$source_dir" ] && [ -f "$source_dir/CMakeLists.txt" ]; then
    pluginval_wrapper="$here/cmake/pluginval"
    pluginval_options=(-DPLUGINVAL_SOURCE_DIR="$source_dir")
  else
    echo "build.sh: PLUGINVAL_SOURCE_DIR=$PLUGINVAL_SOURCE_DIR holds no pluginval sources" \
         "(a checkout of $pluginval_repository at commit $pluginval_commit)" >&2
    exit 1
  fi
elif [ -n "${PLUGINVAL_SOURCE:-}" ]; then
  # The older name: a project that builds pluginval, as the shared folder's wrapper does.
  if [ ! -f "$PLUGINVAL_SOURCE/CMakeLists.txt" ]; then
    echo "build.sh: no CMakeLists.txt in PLUGINVAL_SOURCE=$PLUGINVAL_SOURCE" >&2
    exit 1
  fi
  pluginval_wrapper="$(cd "$PLUGINVAL_SOURCE" && pwd)"
  if is_wrapper "$pluginval_wrapper"; then
    pluginval_options=(-DPLUGINVAL_SOURCE_DIR="$pluginval_wrapper/pluginval")
    pluginval_wrapper="$here/cmake/pluginval"
  fi
else
  for candidate in "$here/../shared/tools/pluginval" "$here/../../shared/tools/pluginval"; do
    if is_wrapper "$candidate"; then
      pluginval_wrapper="$here/cmake/pluginval"
      pluginval_options=(-DPLUGINVAL_SOURCE_DIR="$(cd "$candidate" && pwd)/pluginval")
      break
    fi
  done
fi
if [ -n "$pluginval_wrapper" ]; then
  pluginval_build="$build_dir/pluginval"
  # A build folder made from another folder's sources cannot be configured again.
  if [ -f "$pluginval_build/CMakeCache.txt" ] &&
     ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$pluginval_wrapper" "$pluginval_build/CMakeCache.txt"; then
    rm -rf "$pluginval_build"
  fi
  cmake -S "$pluginval_wrapper" -B "$pluginval_build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${pluginval_options[@]}" \
    ${SANITIZE:+-DLINQORA_SANITIZE="$SANITIZE"}
else
  echo "build.sh: pluginval not built, so the plug-in validation tests are skipped: clone" \
       "$pluginval_repository, check out commit $pluginval_commit and set PLUGINVAL_SOURCE_DIR to it" >&2
fi

# pluginval builds beside the project, not after it: its largest file takes
# minutes alone. Its output goes to a log, shown when it fails.
pluginval_pid=""
if [ -n "$pluginval_wrapper" ]; then
  cmake --build "$pluginval_build" --parallel "$jobs" > "$build_dir/pluginval-build.log" 2>&1 &
  pluginval_pid=$!
fi
status=0
cmake --build "$build_dir" --parallel "$jobs" || status=$?
if [ -n "$pluginval_pid" ]; then
  if ! wait "$pluginval_pid"; then
    cat "$build_dir/pluginval-build.log" >&2
    echo "build.sh: pluginval did not build (log: $build_dir/pluginval-build.log)" >&2
    status=1
  fi
fi
exit "$status"
