#!/usr/bin/env bash
# Runs the fuzz targets (libFuzzer, built by clang into build/fuzz-build).
#   scripts/fuzz.sh [TARGET|all] [SECONDS]  each target (default: all) for SECONDS (default 600)
#   scripts/fuzz.sh list                    the targets
#   scripts/fuzz.sh seeds                   makes every target's committed seeds again
# What a run finds stays under build/fuzz/<target>/: corpus/ (the inputs it
# grew, starting from the committed seeds), artifacts/ (crashes, leaks, slow
# and oversized inputs), log. The last line per target gives its executions
# per second and the edges it covered.
#   BUILD_DIR        the main build folder (default: build)
#   FUZZ_PARALLEL    targets run at once (default 1, at most 2)
#   FUZZ_NO_BUILD=1  runs the targets as they are built
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build_dir="${BUILD_DIR:-build}"
targets_file="$build_dir/fuzz-build/fuzz-targets.txt"

if [ "${1:-}" = "seeds" ]; then
  cmake --build "$build_dir" --target linqora_fuzz_seed_generators
  for generator in "$build_dir"/fuzz-seeds/*; do
    [ -x "$generator" ] && "$generator"
  done
  exit 0
fi

[ "${FUZZ_NO_BUILD:-0}" = 1 ] || cmake --build "$build_dir" --target linqora_fuzz_targets
if [ ! -s "$targets_file" ]; then
  echo "no fuzz targets in $targets_file (is clang with libFuzzer installed? scripts/setup.sh)" >&2
  exit 1
fi
if [ "${1:-}" = "list" ]; then
  cut -d'|' -f1 "$targets_file"
  exit 0
fi

# A reconfigure of the fuzz tree rewrites the list: read a copy.
targets=$(cat "$targets_file")
wanted="${1:-all}"
seconds="${2:-600}"
parallel="${FUZZ_PARALLEL:-1}"
[ "$parallel" -gt 2 ] && parallel=2

run_one() {
  local name=$1 binary=$2 seeds=$3 options=$4
  local out="$build_dir/fuzz/$name"
  mkdir -p "$out/corpus" "$out/artifacts"
  echo "$name: ${seconds}s"
  local status=0
  # shellcheck disable=SC2086 # options are several words
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/" $options "$out/corpus" "$seeds" >"$out/log" 2>&1 || status=$?
  local last
  last=$(grep -E '^#[0-9]+' "$out/log" | tail -1 || true)
  echo "$name: exit $status; $last"
  [ "$status" -eq 0 ] || grep -E 'SUMMARY|ERROR' "$out/log" | head -3
  return $status
}

failed=0
running=0
found=0
while IFS='|' read -r name binary seeds options; do
  [ "$wanted" = "all" ] || [ "$wanted" = "$name" ] || continue
  found=1
  run_one "$name" "$binary" "$seeds" "$options" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done <<<"$targets"
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$found" -eq 0 ]; then
  echo "no fuzz target named $wanted (scripts/fuzz.sh list)" >&2
  exit 1
fi
exit $failed
