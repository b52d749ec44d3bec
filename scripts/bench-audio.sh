#!/usr/bin/env bash
# The audio path's cost: CPU and wake-ups per period of the whole streaming
# chain (the driver host with one simulated Pembrak, the engine master, the
# unit's slave and an editor-side peer, linqora-headless-editor, which takes
# each buffer from the shared block and hands it back), per process and per
# thread, at 64 and 256 frames; beside it, where jackd is installed
# (scripts/setup.sh --benchmark), JACK2's dummy backend with one client doing
# the same per period, and the ratio of the two.
# A benchmark, not a test: its figures are printed, never judged here.
#
# Per thread it prints the CPU per period, the wake-ups per period (the
# scheduler's count of the thread's runs) and the CPU per wake-up. The
# simulated unit's clock stands for the hardware (on a real system the bus
# raises those completions): it is listed apart and left out of "ours, path";
# "ours" counts everything. The threads of the path may wake only as their
# design needs: the driver's audio worker once per completed transfer, the
# slave's audio thread twice a period (the driver's buffer, the editor's
# answer), the peer's "shared memory audio" thread once; any other thread of
# ours that wakes once a period or once a transfer is named.
#
# Everything runs in folders of its own under one mktemp folder (runtime,
# preferences, logs, temporary files), removed at the end; as root also in
# mount and network namespaces of its own (a private /dev/shm for the fixed
# block and semaphore names, a private loopback for the master's ports), so
# that it meets neither a running engine nor the tests. Every process it
# starts is ended on exit, Ctrl-C or SIGTERM.
#
#   BENCH_UNITS           unit counts, each measured in a run of its own with
#                         that many simulated units streaming at once, each with
#                         its slave and its peer (default "1"; e.g. "1 2 4 10").
#                         Beyond one unit the summary gives the path's CPU and
#                         wake-ups per period per unit by role, their ratio to
#                         one unit's, the threads whose wake-ups per unit differ
#                         from one unit's, and the periods the slaves missed in
#                         the window (the driver's count of output buffers not
#                         ready in time, which each slave logs as it grows)
#   BENCH_MODELS          the units' models, taken in turn (default "pembrak";
#                         each has its headless host as its peer, the Pembrak the
#                         editor core's, as with one unit)
#   BENCH_FRAMES          buffer sizes (default "64 256")
#   BENCH_PERIODS         periods measured per size (default 4000)
#   BENCH_WARMUP_SECONDS  streaming before the window: the slave's latency
#                         measurement and the first buffers stay out (default 5)
#   BENCH_JACK_MODE       "sync" (default): JACK2's server waits for its
#                         client's answer within the period, as the chain's
#                         slave waits for the editor's (three wake-ups a
#                         period); "async": its default, where the server does
#                         not wait and the client's output plays a period later
#                         (two wake-ups a period)
#   BENCH_KEEP=1          keep the folder (logs) and print its path
#   BENCH_BUILD=0         run what is built, without building it first
#   BUILD_DIR             build folder (default build)
#   JOBS                  parallel build jobs (default 6)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build_dir="${BUILD_DIR:-build}"
if [[ -z "${LINQORA_BENCH_STAGE:-}" ]]; then
    if [[ "${BENCH_BUILD:-1}" != 0 ]]; then
        # Only what the benchmark runs, not the whole tree.
        [[ -f "$build_dir/build.ninja" ]] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
        targets=(linqora_driverd linqora_engine linqora_headless_editor linqora_preferences)
        for model in ${BENCH_MODELS:-pembrak}; do
            [[ "$model" == pembrak ]] || targets+=("linqora_headless_$model")
        done
        if cmake --build "$build_dir" --target help 2>/dev/null | grep '^linqora_bench_jack_client:' >/dev/null; then
            targets+=(linqora_bench_jack_client)
        fi
        cmake --build "$build_dir" --parallel "${JOBS:-6}" --target "${targets[@]}"
    fi
    if [[ "$(id -u)" -eq 0 ]] && unshare --mount --net true 2>/dev/null; then
        LINQORA_BENCH_STAGE=private exec unshare --mount --net --propagation private bash "$0" "$@"
    fi
    LINQORA_BENCH_STAGE=shared
    echo "bench-audio: no private namespaces (they need root): a running engine or end-to-end test" \
        "meets the same block names" >&2
fi
if [[ "$LINQORA_BENCH_STAGE" == private ]]; then
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs /dev/shm
    ip link set lo up
fi

bin="$here/$build_dir/bin"
jack_client="$here/$build_dir/benchmarks/linqora-bench-jack-client"
read -r -a frame_sizes <<<"${BENCH_FRAMES:-64 256}"
read -r -a unit_counts <<<"${BENCH_UNITS:-1}"
read -r -a unit_models <<<"${BENCH_MODELS:-pembrak}"
periods="${BENCH_PERIODS:-4000}"
warmup="${BENCH_WARMUP_SECONDS:-5}"
rate=48000
# The driver's transfers in a fresh registry (PerformanceMode_NumMilliSecondsPerTransfer).
transfer_ms=3
uid=1234
# A Pembrak's channels, which the JACK2 client mirrors.
inputs=20
outputs=8

work="$(mktemp -d "${TMPDIR:-/tmp}/linqora-bench.XXXXXX")"
mkdir -p "$work/run" "$work/config" "$work/tmp" "$work/home" "$work/logs"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" HOME="$work/home"
export JACK_DEFAULT_SERVER=linqora-bench JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1

started=()
stop_process() {
    local pid="$1" signal="$2"
    kill -0 "$pid" 2>/dev/null || return 0
    kill "-$signal" "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# Newest first: the peer before the master (which ends its slaves), the master
# before the driver host, a client before its server.
stop_all() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        read -r pid signal <<<"${started[i]}"
        stop_process "$pid" "$signal"
    done
    started=()
}
finish() {
    trap - EXIT INT TERM
    stop_all
    if [[ "${BENCH_KEEP:-0}" == 1 ]]; then
        echo "bench-audio: logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# start <signal that ends it> <log name> <command...>: sets $pid.
start() {
    local signal="$1" log="$2"
    shift 2
    "$@" >"$work/logs/$log" 2>&1 &
    pid=$!
    started+=("$pid $signal")
}

# in_background <command...>: runs it and waits, so that a signal to this
# script is seen at once rather than when a long sampling window ends.
in_background() {
    "$@" &
    local child=$!
    started+=("$child TERM")
    wait "$child"
    unset 'started[${#started[@]}-1]'
}

# wait_until <seconds> <what> <command...>: polls the command until it succeeds.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "bench-audio: no $what within $seconds s; logs in $work/logs" >&2
            BENCH_KEEP=1
            exit 1
        fi
        sleep 0.1
    done
}

# The master listens on its port and the three above it (+10..+12).
free_master_port() {
    python3 - <<'EOF'
import socket
def free(port):
    with socket.socket() as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            s.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False
for port in range(46000, 60000, 20):
    if all(free(port + offset) for offset in (0, 10, 11, 12)):
        print(port)
        break
EOF
}
if [[ "$LINQORA_BENCH_STAGE" == private ]]; then
    export LINQORA_ENGINE_MASTER_PORT=46000
else
    LINQORA_ENGINE_MASTER_PORT="$(free_master_port)"
    export LINQORA_ENGINE_MASTER_PORT
fi

# The peer's last report: "counts: ..., audio cycles N, ..., buffer size B, ...".
peer_field() {
    grep -o "$1 [0-9]*" "$work/logs/$2" | tail -n 1 | awk '{print $NF}'
}
peer_streams() {
    local frames="$1" log="$2" cycles size
    cycles="$(peer_field 'audio cycles' "$log")"
    size="$(peer_field 'buffer size' "$log")"
    [[ -n "$cycles" && "$size" == "$frames" && "$cycles" -gt 100 ]]
}
host_serves() { grep -q "linqora-driverd: serving" "$work/logs/$1"; }
jack_client_streams() { grep -q "^periods [1-9]" "$work/logs/$1"; }

# realtime_thread <pid> <name>: the thread of that name running under a
# realtime policy (the slave's audio thread, which the driver raised when its
# stream started, carries its process's name like the main thread).
realtime_thread() {
    local task
    for task in /proc/"$1"/task/*; do
        [[ "$(cat "$task/comm" 2>/dev/null)" == "$2" ]] || continue
        local stat policy
        stat="$(cat "$task/stat" 2>/dev/null)" || continue
        policy="$(awk '{print $39}' <<<"${stat##*)}")"
        if [[ "$policy" == 1 || "$policy" == 2 ]]; then
            echo "${task##*/}"
            return 0
        fi
    done
    return 1
}

if command -v jackd >/dev/null; then have_jack=1; else have_jack=0; fi
jack_mode="${BENCH_JACK_MODE:-sync}"
case "$jack_mode" in
    sync) jack_mode_options=(-S) ;;
    async) jack_mode_options=() ;;
    *) echo "bench-audio: BENCH_JACK_MODE is sync or async, not $jack_mode" >&2; exit 2 ;;
esac

# The missed buffers a slave last logged for the unit (0 before any).
slave_missed() {
    local log
    log="$(find "$work" -name "slave_process_*_uid_$1.log" 2>/dev/null | head -n 1)"
    if [[ -z "$log" ]]; then
        echo 0
        return
    fi
    { grep -o "Missed audio buffers: [0-9]*" "$log" || true; } | awk '{ last = $NF } END { print last + 0 }'
}
all_peers_stream() {
    local frames="$1" count="$2" k
    for ((k = 0; k < count; k++)); do
        peer_streams "$frames" "peer-$frames-$count-$k.log" || return 1
    done
}
slaves_streaming() {
    local count="$1" child found=0
    for child in $(pgrep -P "$master" || true); do
        if realtime_thread "$child" linqora-engine >/dev/null; then
            found=$((found + 1))
        fi
    done
    ((found >= count))
}

# run_ours <frames> <units>: one window with that many units streaming at once.
run_ours() {
    local frames="$1" count="$2" k
    local units=() peers=() uids=() slaves=() models=()
    for ((k = 0; k < count; k++)); do
        models+=("${unit_models[k % ${#unit_models[@]}]}")
        uids+=("$(printf '%x' $((0x$uid + k)))")
        units+=(--unit "${models[k]}:${uids[k]}")
    done
    echo
    echo "=== ours, $frames frames ($(awk -v f="$frames" -v r="$rate" 'BEGIN { printf "%.3f", f * 1000 / r }') ms)," \
        "$count unit(s): ${models[*]} ==="
    start TERM "driverd-$frames-$count.log" "$bin/linqora-driverd" "${units[@]}"
    host=$pid
    wait_until 30 "driver host" host_serves "driverd-$frames-$count.log"
    start INT "engine-$frames-$count.log" "$bin/linqora-engine"
    master=$pid
    for ((k = 0; k < count; k++)); do
        local program="$bin/linqora-headless-editor"
        [[ "${models[k]}" == pembrak ]] || program="$bin/linqora-headless-${models[k]}"
        start TERM "peer-$frames-$count-$k.log" "$program" --uid "${uids[k]}" --report-seconds 0.5
        peers+=("$pid")
    done
    wait_until $((60 + 10 * count)) "streaming at $frames frames" all_peers_stream "$frames" "$count"
    wait_until 30 "$count slaves with a realtime audio thread" slaves_streaming "$count"
    in_background sleep "$warmup"

    local arguments=() missed_before=0 missed_after=0 cycles_before=() slave slave_audio
    k=0
    for slave in $(pgrep -P "$master"); do
        slave_audio="$(realtime_thread "$slave" linqora-engine || true)"
        [[ -n "$slave_audio" ]] || continue
        arguments+=(--allow "$slave/$slave_audio=2/period" --label "$slave/$slave_audio=audio thread")
        if ((count == 1)); then slaves+=("engine slave=$slave"); else slaves+=("engine slave $k=$slave"); fi
        k=$((k + 1))
    done
    local processes=("driver host=$host" "engine master=$master" "${slaves[@]}")
    for ((k = 0; k < count; k++)); do
        # The peer stands for an editor's audio hand-over: only its "shared
        # memory audio" thread (the system keeps 15 bytes of the name) is on
        # the path. Its other threads (the message loop, the asynchronous-data
        # pass every millisecond, timers, the sample publisher) are listed,
        # and left out of "ours, path". The unit clock is the hardware's
        # stand-in.
        arguments+=(--path-thread "${peers[k]}:shared memory a" --allow "${peers[k]}:shared memory a=1/period")
        if ((count == 1)); then processes+=("peer (headless editor)=${peers[k]}"); else processes+=("peer $k=${peers[k]}"); fi
        cycles_before+=("$(peer_field 'audio cycles' "peer-$frames-$count-$k.log")")
        missed_before=$((missed_before + $(slave_missed "${uids[k]}")))
    done
    local json="$work/ours-$frames.json"
    ((count == 1)) || json="$work/units-$frames-$count.json"
    in_background python3 scripts/bench-cpu.py --frames "$frames" --periods "$periods" --rate "$rate" \
        --transfer-ms "$transfer_ms" --json "$json" --units "$count" --check-wakes \
        --clock-thread "$host:VirtualUsbBus" --allow "$host:audioWorker=1/transfer" "${arguments[@]}" \
        "${processes[@]}"
    # The slaves log their driver's count each half second: this window's last.
    in_background sleep 1
    for ((k = 0; k < count; k++)); do
        local cycles_after
        cycles_after="$(peer_field 'audio cycles' "peer-$frames-$count-$k.log")"
        echo "peer $k (${models[k]}, unit ${uids[k]}) counted $((cycles_after - cycles_before[k])) audio cycles" \
            "in the window (its reports come every 0.5 s)"
        missed_after=$((missed_after + $(slave_missed "${uids[k]}")))
    done
    echo "the slaves missed $((missed_after - missed_before)) periods in the window" \
        "($missed_after since their streams started)"
    python3 -c 'import json, sys
run = json.load(open(sys.argv[1]))
run["missed"] = int(sys.argv[2])
json.dump(run, open(sys.argv[1], "w"))' "$json" "$((missed_after - missed_before))"
    stop_all
}

for frames in "${frame_sizes[@]}"; do
    "$bin/linqora-preferences" --set "LinqoraBufferSize=$frames" --set CheckForUpdates=0 >/dev/null
    for count in "${unit_counts[@]}"; do
        run_ours "$frames" "$count"
    done

    if ((have_jack == 0)); then
        continue
    fi
    echo
    echo "=== JACK2, $frames frames ($(jackd --version 2>/dev/null | head -n 1 | awk '{print $1, $3}'), $jack_mode) ==="
    start TERM "jackd-$frames.log" jackd "${jack_mode_options[@]}" -n "$JACK_DEFAULT_SERVER" -d dummy -p "$frames" \
        -r "$rate" -C "$inputs" -P "$outputs"
    jackd_pid=$pid
    if [[ -x "$jack_client" ]]; then
        client_log="jack-client-$frames.log"
        client_started() {
            if [[ -z "${client_pid:-}" ]] || ! kill -0 "$client_pid" 2>/dev/null; then
                kill -0 "$jackd_pid" 2>/dev/null || return 1
                start TERM "$client_log" "$jack_client" --inputs "$inputs" --outputs "$outputs"
                client_pid=$pid
                sleep 0.3
            fi
            jack_client_streams "$client_log"
        }
        client_pid=""
        wait_until 30 "JACK2 client streaming" client_started
        in_background sleep "$warmup"
        in_background python3 scripts/bench-cpu.py --frames "$frames" --periods "$periods" --rate "$rate" \
            --json "$work/jack-$frames.json" "jackd=$jackd_pid" "linqora-bench-jack-client=$client_pid"
    elif command -v jack_simple_client >/dev/null; then
        echo "(no JACK headers at build time: jack_simple_client stands in for the client)"
        sleep 1
        start TERM "jack-client-$frames.log" jack_simple_client
        client_pid=$pid
        in_background sleep "$warmup"
        in_background python3 scripts/bench-cpu.py --frames "$frames" --periods "$periods" --rate "$rate" \
            --json "$work/jack-$frames.json" "jackd=$jackd_pid" "jack_simple_client=$client_pid"
    else
        echo "no JACK2 client to run (no JACK headers at build time, no jack_simple_client): jackd alone is not compared"
    fi
    stop_all
    client_pid=""
done

echo
echo "=== summary: CPU per period, wake-ups per period and CPU per wake-up ==="
echo "(ours: everything; ours, path: the driver host and the engine but the unit clock, and the peer's audio thread)"
if ((have_jack == 0)); then
    echo "JACK2 not installed (scripts/setup.sh --benchmark installs it): ours alone"
else
    echo "(JACK2: $jack_mode, BENCH_JACK_MODE)"
fi
runs=()
for frames in "${frame_sizes[@]}"; do
    for system in ours jack; do
        [[ -f "$work/$system-$frames.json" ]] && runs+=("$work/$system-$frames.json")
    done
done
if ((${#runs[@]} > 0)); then
    python3 scripts/bench-cpu.py --summary "${runs[@]}"
fi
units_runs=()
for frames in "${frame_sizes[@]}"; do
    for count in "${unit_counts[@]}"; do
        if ((count == 1)); then
            [[ -f "$work/ours-$frames.json" ]] && units_runs+=("$work/ours-$frames.json")
        else
            [[ -f "$work/units-$frames-$count.json" ]] && units_runs+=("$work/units-$frames-$count.json")
        fi
    done
done
if ((${#unit_counts[@]} > 1 || unit_counts[0] > 1)) && ((${#units_runs[@]} > 0)); then
    echo
    echo "=== units: the path's cost per unit as units grow ==="
    python3 scripts/bench-cpu.py --units-summary "${units_runs[@]}"
fi
