#!/usr/bin/env bash
# Fails when a build's log shows a step that ran although nothing had changed:
# a build over a built tree may only look at its globbed folders and run the
# fuzz targets' own build, which always runs and finds nothing to do inside.
#   check-nothing-built.sh LOG...
set -euo pipefail
status=0
for log in "$@"; do
  [ -f "$log" ] || continue
  steps="$(grep -E '^\[[0-9]+/[0-9]+\] ' "$log" | grep -vE "^\[[0-9]+/[0-9]+\] ([^']*'linqora_fuzz_targets'|Re-checking globbed directories\.\.\.)\$" || true)"
  if [ -n "$steps" ]; then
    echo "check-nothing-built.sh: the build over a built tree ran these steps ($log):" >&2
    echo "$steps" >&2
    status=1
  fi
done
exit "$status"
