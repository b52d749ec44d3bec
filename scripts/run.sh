#!/usr/bin/env bash
# Installs, builds and runs the main program: the driver host with one
# simulated unit and the engine master, which starts the unit's slave, and the
# unit's standalone program (on the display, or on a private Xvfb server where
# there is none). The Pembrak by default: a simulated Pembrak and
# build/bin/Pembrak; --editor torvasse runs a simulated Torvasse and
# build/bin/Torvasse in their place, --editor brennic a simulated Brennic and
# build/bin/Brennic, --editor halvern a simulated Halvern and build/bin/Halvern,
# --editor quillon a simulated Quillon and build/bin/Quillon, --editor
# quillon2 a simulated Quillon II and build/bin/"Quillon II", --editor
# marrowin a simulated Marrowin and build/bin/Marrowin, --editor marrowin2 a
# simulated Marrowin II and build/bin/"Marrowin II", --editor solvenar a
# simulated Solvenar whose return plays a tone and build/bin/Solvenar,
# --editor solvenarfx a simulated Solvenar +FX whose return plays a tone and
# build/bin/"Solvenar +FX".
# Ctrl-C (or SIGTERM) stops them all; nothing is left running. Other arguments
# go to linqora-driverd (./scripts/run.sh --loopback, or more --unit options).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# The editor: its simulated unit (with what it needs to be heard) and its
# program, by the editor's name.
unit="pembrak"
unit_arguments=()
program="Pembrak"
host_arguments=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --editor)
            [[ $# -ge 2 ]] || { echo "run.sh: --editor needs a name (pembrak, torvasse, brennic, halvern, quillon, quillon2, marrowin, marrowin2, solvenar or solvenarfx)" >&2; exit 2; }
            case "$2" in
                pembrak) unit="pembrak" program="Pembrak" ;;
                torvasse) unit="torvasse" program="Torvasse" ;;
                brennic) unit="brennic" program="Brennic" ;;
                halvern) unit="halvern" program="Halvern" ;;
                quillon) unit="quillon" program="Quillon" ;;
                quillon2) unit="quillon2" program="Quillon II" ;;
                marrowin) unit="marrowin" program="Marrowin" ;;
                marrowin2) unit="marrowin2" program="Marrowin II" ;;
                # An effect is silent without a source: the unit's tone,
                # quiet enough for the engine's latency measurement, which
                # the processor raises 32 times on the return.
                solvenar) unit="solvenar" unit_arguments=(--tone 1000:-36) program="Solvenar" ;;
                # The +FX plays its return at unity.
                solvenarfx) unit="solvenarfx" unit_arguments=(--tone 1000:-12) program="Solvenar +FX" ;;
                *) echo "run.sh: no editor '$2' (pembrak, torvasse, brennic, halvern, quillon, quillon2, marrowin, marrowin2, solvenar or solvenarfx)" >&2; exit 2 ;;
            esac
            shift 2
            ;;
        *)
            host_arguments+=("$1")
            shift
            ;;
    esac
done

bash scripts/build.sh

build_dir="${BUILD_DIR:-build}"
bin="$build_dir/bin"

"$bin/linqora-driverd" --unit "$unit" ${unit_arguments[@]+"${unit_arguments[@]}"} ${host_arguments[@]+"${host_arguments[@]}"} &
host=$!
engine=""
editor=""
xvfb=""

stop() {
    trap - INT TERM
    if [[ -n "$editor" ]] && kill -0 "$editor" 2>/dev/null; then
        kill -TERM "$editor" 2>/dev/null || true
        wait "$editor" 2>/dev/null || true
    fi
    if [[ -n "$engine" ]] && kill -0 "$engine" 2>/dev/null; then
        # The master ends its slaves and removes their blocks and semaphores.
        kill -INT "$engine" 2>/dev/null || true
        wait "$engine" 2>/dev/null || true
    fi
    if kill -0 "$host" 2>/dev/null; then
        kill -TERM "$host" 2>/dev/null || true
        wait "$host" 2>/dev/null || true
    fi
    if [[ -n "$xvfb" ]] && kill -0 "$xvfb" 2>/dev/null; then
        kill -TERM "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM

# The engine finds the units through the host's socket: wait for it (10 s at most).
runtime="${XDG_RUNTIME_DIR:+$XDG_RUNTIME_DIR/linqora}"
runtime="${runtime:-/tmp/linqora-$(id -u)}"
for _ in $(seq 100); do
    [[ -S "$runtime/driver.sock" ]] && break
    kill -0 "$host" 2>/dev/null || { wait "$host"; exit 1; }
    sleep 0.1
done

config="${XDG_CONFIG_HOME:-$HOME/.config}/Vostrel Linqora"
echo "run.sh: engine master on 127.0.0.1:46000; its log: $config/linqora_engine_master_process.log"
echo "run.sh: press Ctrl-C to stop the engine and the driver host"
"$bin/linqora-engine" &
engine=$!

# Without a display the program gets a private Xvfb server; Xvfb picks a free
# display number itself and writes it to the descriptor given (5 s at most).
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
    display_file="$(mktemp)"
    exec {display_fd}>"$display_file"
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec {display_fd}>&-
    for _ in $(seq 50); do
        [[ -s "$display_file" ]] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -s "$display_file" ]]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
        echo "run.sh: no display; the standalone program runs on Xvfb $DISPLAY"
    fi
    rm -f "$display_file"
fi

# The standalone program plays into the first audio device it finds (the
# virtual device where the machine has no sound card); Ctrl+Q ends it alone.
if [[ -n "${DISPLAY:-}" ]]; then
    echo "run.sh: $program standalone; its log: $config/${program}_standalone_1.log"
    "$bin/$program" &
    editor=$!
else
    echo "run.sh: no DISPLAY and no Xvfb, so the $program standalone program ($bin/$program) is not started"
fi

status=0
wait "$engine" || status=$?
engine=""
stop
exit "$status"
