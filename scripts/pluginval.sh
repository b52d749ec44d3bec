#!/usr/bin/env bash
# Runs pluginval at its highest strictness (10: fuzzing, repeated state
# tests) on plug-in bundles, default every row of builds/validation/bundles:
# once with no engine, once with the driver host (a simulated unit of the
# bundle's row, playing a tone) and the engine running, so the plug-in
# streams from a unit while it is validated. A bundle given by path streams
# from the unit its file name's row names. Each run has private folders and its own engine port, beside
# anything already running. Without a display it runs under Xvfb.
# Run scripts/build.sh first. Prints the time each run took.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/${BUILD_DIR:-build}"
pluginval="$build_dir/pluginval/pluginval/pluginval_artefacts/Release/pluginval"
logs="$build_dir/pluginval-logs"
[[ -x "$pluginval" ]] || { echo "pluginval.sh: no $pluginval (scripts/build.sh builds it from PLUGINVAL_SOURCE_DIR, see the README)" >&2; exit 1; }

# The table's rows: bundle file name, then the unit it streams from.
table="$here/builds/validation/bundles"
trim() {
    local text="$1"
    text="${text#"${text%%[![:space:]]*}"}"
    echo "${text%"${text##*[![:space:]]}"}"
}
unit_of() {
    local name="$1" bundle unit
    while IFS='|' read -r bundle unit; do
        bundle="$(trim "$bundle")"
        [[ -z "$bundle" || "$bundle" == \#* ]] && continue
        if [[ "$bundle" == "$name" ]]; then
            trim "$unit"
            return 0
        fi
    done <"$table"
    return 1
}

bundles=("$@")
if [[ ${#bundles[@]} -eq 0 ]]; then
    while IFS='|' read -r bundle _; do
        bundle="$(trim "$bundle")"
        [[ -z "$bundle" || "$bundle" == \#* ]] && continue
        bundles+=("$build_dir/plugins/$bundle")
    done <"$table"
fi
[[ ${#bundles[@]} -gt 0 ]] || { echo "pluginval.sh: no bundles" >&2; exit 1; }
for bundle in "${bundles[@]}"; do
    unit_of "$(basename "$bundle")" >/dev/null \
        || { echo "pluginval.sh: $(basename "$bundle") has no row in $table" >&2; exit 1; }
done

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
    unit="$(unit_of "$(basename "$bundle")")"
    ( private alone; validate "$bundle" "without an engine" ) || failed=1

    (
        private streaming
        trap stop EXIT
        export LINQORA_ENGINE_MASTER_PORT="$(( 47000 + RANDOM % 2000 ))"
        "$build_dir/bin/linqora-driverd" --unit "$unit" --tone 1000:-12 &
        children+=($!)
        for _ in $(seq 100); do
            [[ -S "$XDG_RUNTIME_DIR/linqora/driver.sock" ]] && break
            sleep 0.1
        done
        "$build_dir/bin/linqora-engine" &
        children+=($!)
        status=0
        validate "$bundle" "streaming from a simulated $unit" || status=$?
        stop
        exit $status
    ) || failed=1
done
exit $failed
