#!/usr/bin/env bash
# One fuzz target's CTest case: every seed, then a few thousand generated
# inputs from a fixed random seed, in a scratch corpus folder of the build
# tree (the committed seeds are only read).
#   fuzz-check.sh <binary> <seeds folder> <scratch folder> <runs> [libFuzzer options...]
# Exits 77 (CTest: skipped) when the fuzz tree could not be built; a finding
# fails the case (libFuzzer's own exit code for one is 77 too, so it is set
# to 1 here).
set -uo pipefail
binary=$1 seeds=$2 scratch=$3 runs=$4
shift 4

if [ -n "${LINQORA_FUZZ_MISSING:-}" ]; then
  echo "fuzz targets skipped: ${LINQORA_FUZZ_MISSING}"
  exit 77
fi
if [ ! -x "$binary" ]; then
  echo "fuzz target $binary was not built"
  exit 1
fi
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
  echo "no seeds in $seeds"
  exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch/corpus" "$scratch/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$binary" -seed=1 -runs="$runs" -rss_limit_mb=1024 -timeout=10 -error_exitcode=1 -print_final_stats=1 \
  -artifact_prefix="$scratch/artifacts/" "$@" "$scratch/corpus" "$seeds"
