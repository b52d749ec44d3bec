#!/usr/bin/env bash
# Runs pluginval at its highest strictness (10: fuzzing, repeated state
# tests) on plug-in bundles, default every bundle in build/plugins: once with
# no engine, once with the driver host (a simulated Pembrak playing a tone)
# and the engine running, so the plug-in streams from a unit while it is
# validated. Each run has private folders and its own engine port, beside
# anything already running. Without a display it runs under Xvfb.
# Run scripts/build.sh first. Prints the time each run took.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/${BUILD_DIR:-build}"
pluginval="$build_dir/pluginval/pluginval/pluginval_artefacts/Release/pluginval"
logs="$build_dir/pluginval-logs"
[[ -x "$pluginval" ]] || { echo "pluginval.sh: no $pluginval (scripts/build.sh builds it from PLUGINVAL_SOURCE_DIR, see the README)" >&2; exit 1; }

bundles=("$@")
if [[ ${#bundles[@]} -eq 0 ]]; then
    shopt -s nullglob
    bundles=("$build_dir"/plugins/*.vst3)
fi
[[ ${#bundles[@]} -gt 0 ]] || { echo "pluginval.sh: no bundles" >&2; exit 1; }

display=()
[[ -n "${DISPLAY:-}" ]] || display=(xvfb-run -a)

root="$(mktemp -d)"
children=()
stop() {
    for pid in "${children[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    children=()
}
trap 'stop; rm -rf "$root"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

private() {
    local dir="$root/$1"
    mkdir -p "$dir/home" "$dir/config" "$dir/run" "$dir/tmp"
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" TMPDIR="$dir/tmp"
}

validate() {
    local bundle="$1" label="$2" start status
    start=$(date +%s)
    status=0
    "${display[@]}" "$pluginval" --strictness-level 10 --timeout-ms 120000 --output-dir "$logs" \
        --validate "$bundle" || status=$?
    echo "pluginval.sh: $(basename "$bundle") $label: $([[ $status -eq 0 ]] && echo passed || echo FAILED)" \
         "in $(( $(date +%s) - start )) s"
    return $status
}

failed=0
mkdir -p "$logs"
for bundle in "${bundles[@]}"; do
    ( private alone; validate "$bundle" "without an engine" ) || failed=1

    (
        private streaming
        trap stop EXIT
        export LINQORA_ENGINE_MASTER_PORT="$(( 47000 + RANDOM % 2000 ))"
        "$build_dir/bin/linqora-driverd" --unit pembrak --tone 1000:-12 &
        children+=($!)
        for _ in $(seq 100); do
            [[ -S "$XDG_RUNTIME_DIR/linqora/driver.sock" ]] && break
            sleep 0.1
        done
        "$build_dir/bin/linqora-engine" &
        children+=($!)
        status=0
        validate "$bundle" "streaming from a simulated unit" || status=$?
        stop
        exit $status
    ) || failed=1
done
exit $failed
