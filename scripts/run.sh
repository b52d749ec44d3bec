#!/usr/bin/env bash
# Installs, builds and runs the main program.
#
# Until the engine exists this is the smallest real use of what is built: the
# preferences tool shows the preferences every program shares (Global.settings
# in the family folder) and writes a line to its own log file there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/build.sh

build_dir="${BUILD_DIR:-build}"
exec "$build_dir/bin/linqora-preferences" "$@"
