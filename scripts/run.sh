#!/usr/bin/env bash
# Installs, builds and runs the main program.
#
# Until the engine exists this runs the driver host with one simulated Pembrak
# in the foreground (Ctrl-C stops it); extra arguments go to linqora-driverd
# (./scripts/run.sh --loopback, or more --unit options).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/build.sh

build_dir="${BUILD_DIR:-build}"
exec "$build_dir/bin/linqora-driverd" --unit pembrak "$@"
