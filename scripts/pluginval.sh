#!/usr/bin/env bash
# Runs pluginval at its highest strictness (10: fuzzing, repeated state
# tests) on plug-in bundles, default every row of builds/validation/bundles:
# once with no engine, once with the driver host (a simulated unit of the
# bundle's row, playing the row's tone) and the engine running, so the plug-in
# streams from a unit while it is validated. A bundle given by path streams
# from the unit its file name's row names. Each run has private folders and its own engine port, beside
# anything already running. Without a display it runs under Xvfb.
# Run scripts/build.sh first. Prints the time each run took.
#   BUILD_DIR   the build folder (default: build)
#   STRICTNESS  pluginval's strictness level (default: 10, as the tests run)
# A sanitizer build (SANITIZE=address BUILD_DIR=build-asan scripts/build.sh)
# runs the same way: each run's processes (pluginval, the driver host, the
# engine and its slaves) write their sanitizer reports into a folder of the
# run's own under the build's pluginval-logs/sanitizer (their standard error
# too, where the undefined-behaviour sanitizer writes), and a run with any
# report fails. The leak checker skips the third-party leaks of
# scripts/lsan.supp.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/${BUILD_DIR:-build}"
strictness="${STRICTNESS:-10}"
pluginval="$build_dir/pluginval/pluginval/pluginval_artefacts/Release/pluginval"
logs="$build_dir/pluginval-logs"
sanitized=""
grep -q '^LINQORA_SANITIZE:STRING=.' "$build_dir/CMakeCache.txt" 2>/dev/null && sanitized=1
[[ -x "$pluginval" ]] || { echo "pluginval.sh: no $pluginval (scripts/build.sh builds it from PLUGINVAL_SOURCE_DIR, see the README)" >&2; exit 1; }

# The table's rows: bundle file name, the unit it streams from, and the tone
# the unit plays (1000:-12 where the row names none).
table="$here/builds/validation/bundles"
trim() {
    local text="$1"
    text="${text#"${text%%[![:space:]]*}"}"
    echo "${text%"${text##*[![:space:]]}"}"
}
# Field $2 (1: the unit, 2: the tone) of bundle $1's row.
field_of() {
    local name="$1" field="$2" bundle unit tone
    while IFS='|' read -r bundle unit tone; do
        bundle="$(trim "$bundle")"
        [[ -z "$bundle" || "$bundle" == \#* ]] && continue
        if [[ "$bundle" == "$name" ]]; then
            tone="$(trim "$tone")"
            if [[ "$field" == 1 ]]; then trim "$unit"; else echo "${tone:-1000:-12}"; fi
            return 0
        fi
    done <"$table"
    return 1
}
unit_of() { field_of "$1" 1; }
tone_of() { field_of "$1" 2; }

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

# What pluginval runs with in a sanitizer build (through env, so that Xvfb
# does not): its runtime first, then the dlclose that keeps the system's
# libraries loaded for the leak checker to name them
# (testsupport/KeepSystemLibraries.c); and no check of new against free:
# pluginval replaces the plain operator new and delete by malloc and free (to
# count allocations) but not the nothrow and aligned forms, so the sanitizer
# would take every nothrow new (std::stable_sort's buffer) that its delete
# frees for a mismatch.
sanitizer_env=()
if [[ -n "$sanitized" ]]; then
    keep="$build_dir/lib/liblinqora_keep_system_libraries.so"
    [[ -f "$keep" ]] || { echo "pluginval.sh: no $keep (ninja -C $build_dir linqora_keep_system_libraries)" >&2; exit 1; }
    runtime="$(ldd "$pluginval" | awk '$1 ~ /^libasan/ { print $3 }')"
    sanitizer_env=(env LD_PRELOAD="${runtime:+$runtime }$keep")
fi

# Private folders for one run (alone, streaming) of bundle $2, and in a
# sanitizer build the run's report folder.
private() {
    local dir="$root/$1"
    mkdir -p "$dir/home" "$dir/config" "$dir/run" "$dir/tmp"
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" TMPDIR="$dir/tmp"
    if [[ -n "$sanitized" ]]; then
        reports="$logs/sanitizer/$(basename "$2" .vst3) $1 $(date +%Y%m%d-%H%M%S)-$BASHPID"
        mkdir -p "$reports"
        # Freed memory is filled, so that a mutex locked in it aborts (and is
        # reported) rather than working on the old bytes by chance, and stack
        # frames are checked after they return. The paths are quoted: the
        # sanitizers' options end at a blank.
        export ASAN_OPTIONS="log_path='$reports/report':detect_stack_use_after_return=1:handle_abort=1:max_free_fill_size=4096:${ASAN_OPTIONS:-}"
        export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
        export LSAN_OPTIONS="suppressions='$here/scripts/lsan.supp':print_suppressions=0:${LSAN_OPTIONS:-}"
        sanitizer_env+=(ASAN_OPTIONS="alloc_dealloc_mismatch=0:$ASAN_OPTIONS")
    fi
}

# Fails where a sanitizer build's run left reports: the address sanitizer's
# files, or the undefined-behaviour sanitizer's lines, which it writes to
# standard error alone (kept in the folder too).
reported() {
    [[ -n "$sanitized" ]] || return 0
    if compgen -G "$reports/report.*" >/dev/null || grep -qs "runtime error:" "$reports"/*.stderr; then
        echo "pluginval.sh: $(basename "$1") $2: sanitizer reports in $reports" >&2
        return 1
    fi
}

# In a sanitizer build, pluginval's JUCE forks children (gsettings, from
# its display code) while its other threads run, and a child forked while
# another thread held the sanitizer's allocator lock spins in it for ever,
# long after pluginval has ended. Such orphans of this script's own
# validation are ended: a pluginval in this script's process group whose
# parent is no longer the shell that started it (init, or a reaper).
end_orphans() {
    local group
    group="$(ps -o pgid= -p $$ | tr -d ' ')"
    ps -eo pid=,ppid=,pgid=,comm= | while read -r pid parent pgid name; do
        [[ "$pgid" == "$group" && "$name" == pluginval ]] || continue
        case "$(ps -o comm= -p "$parent" 2>/dev/null)" in
            bash | sh | xvfb-run | env) ;;
            *) kill -KILL "$pid" 2>/dev/null || true ;;
        esac
    done
}

# A port for the engine's master in 47000..48999 that nothing listens on,
# nor on the three ports of its unit's slave above it (+10..+12): a busy one
# would leave the plug-in talking to another program, or the slave unable
# to serve the unit.
free_port() {
    local port offset busy
    for _ in $(seq 50); do
        port=$(( 47000 + RANDOM % 2000 ))
        busy=0
        for offset in 0 10 11 12; do
            if (exec 3<>"/dev/tcp/127.0.0.1/$(( port + offset ))") 2>/dev/null; then
                busy=1
                break
            fi
        done
        if (( ! busy )); then
            echo "$port"
            return 0
        fi
    done
    return 1
}

validate() {
    local bundle="$1" label="$2" start status
    start=$(date +%s)
    status=0
    local command=("${display[@]}" "${sanitizer_env[@]}" "$pluginval" --strictness-level "$strictness"
                   --timeout-ms 120000 --output-dir "$logs" --validate "$bundle")
    if [[ -n "$sanitized" ]]; then
        # Its standard error through tee into the report folder, its output
        # as it was (fd 3).
        { "${command[@]}" 2>&1 1>&3 3>&- | tee -a "$reports/pluginval.stderr" >&2; status=${PIPESTATUS[0]}; } 3>&1
        end_orphans
    else
        "${command[@]}" || status=$?
    fi
    echo "pluginval.sh: $(basename "$bundle") $label: $([[ $status -eq 0 ]] && echo passed || echo FAILED)" \
         "in $(( $(date +%s) - start )) s"
    return $status
}

failed=0
mkdir -p "$logs"
for bundle in "${bundles[@]}"; do
    unit="$(unit_of "$(basename "$bundle")")"
    tone="$(tone_of "$(basename "$bundle")")"
    (
        private alone "$bundle"
        status=0
        validate "$bundle" "without an engine" || status=$?
        reported "$bundle" "without an engine" || status=1
        exit $status
    ) || failed=1

    (
        private streaming "$bundle"
        trap stop EXIT
        LINQORA_ENGINE_MASTER_PORT="$(free_port)" || { echo "pluginval.sh: no free port for the engine" >&2; exit 1; }
        export LINQORA_ENGINE_MASTER_PORT
        if [[ -n "$sanitized" ]]; then
            "$build_dir/bin/linqora-driverd" --unit "$unit" --tone "$tone" 2>>"$reports/driverd.stderr" &
        else
            "$build_dir/bin/linqora-driverd" --unit "$unit" --tone "$tone" &
        fi
        children+=($!)
        for _ in $(seq 100); do
            [[ -S "$XDG_RUNTIME_DIR/linqora/driver.sock" ]] && break
            sleep 0.1
        done
        if [[ -n "$sanitized" ]]; then
            "$build_dir/bin/linqora-engine" 2>>"$reports/engine.stderr" &
        else
            "$build_dir/bin/linqora-engine" &
        fi
        children+=($!)
        status=0
        validate "$bundle" "streaming from a simulated $unit" || status=$?
        stop
        reported "$bundle" "streaming from a simulated $unit" || status=1
        exit $status
    ) || failed=1
done
exit $failed
