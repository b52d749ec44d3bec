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
# the products from sources outside the tree (nothing of it is linked). Its
# sources are the first of:
#   PLUGINVAL_SOURCE_DIR  a checkout of pluginval's repository at the commit
#                         below, or a folder laid out as the next one
#   PLUGINVAL_SOURCE      (the older name) the same
#   ../shared/tools/pluginval  a folder beside the project (or one level up)
#                         with the same sources in its pluginval/ folder
# Whichever it is, the sources are built through cmake/pluginval, which builds
# them on the project's mended JUCE (cmake/LinqoraJuceFixes.cmake); a wrapper
# CMakeLists.txt of the folder itself is not used.
# With none of them, no pluginval is built and the validation tests are skipped
# (CI, with LINQORA_REQUIRE_PLUGINVAL=1, fails them instead).
pluginval_repository="https://github.com/Tracktion/pluginval"
pluginval_commit="b107dd2"
# The pluginval sources in folder $1, printed: the folder's pluginval/ where it
# holds them there (the shared folder's layout), else the folder itself when
# it is a checkout; fails when it is neither.
pluginval_sources_in() {
  local folder
  folder="$(cd "$1" 2>/dev/null && pwd)" || return 1
  if [ -f "$folder/pluginval/CMakeLists.txt" ]; then
    echo "$folder/pluginval"
  elif [ -f "$folder/CMakeLists.txt" ]; then
    echo "$folder"
  else
    return 1
  fi
}
pluginval_sources=""
for variable in PLUGINVAL_SOURCE_DIR PLUGINVAL_SOURCE; do
  given="${!variable:-}"
  [ -n "$given" ] || continue
  if ! pluginval_sources="$(pluginval_sources_in "$given")"; then
    echo "build.sh: $variable=$given holds no pluginval sources" \
         "(a checkout of $pluginval_repository at commit $pluginval_commit)" >&2
    exit 1
  fi
  break
done
if [ -z "$pluginval_sources" ]; then
  for candidate in "$here/../shared/tools/pluginval" "$here/../../shared/tools/pluginval"; do
    [ -f "$candidate/pluginval/CMakeLists.txt" ] || continue
    pluginval_sources="$(pluginval_sources_in "$candidate")" && break
  done
fi
pluginval_wrapper=""
pluginval_options=()
if [ -n "$pluginval_sources" ]; then
  pluginval_wrapper="$here/cmake/pluginval"
  pluginval_options=(-DPLUGINVAL_SOURCE_DIR="$pluginval_sources")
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
