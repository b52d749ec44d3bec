#!/usr/bin/env bash
# The X server of a build tree's display tests (CTest fixture linqora_xvfb).
#   xvfb-fixture.sh start <folder>   starts Xvfb on a free display, 1280x1024x24,
#                                    no TCP; writes the display (":N") to
#                                    <folder>/display and its pid to <folder>/pid
#   xvfb-fixture.sh stop <folder>    stops it and removes both files
set -euo pipefail
action="${1:?start or stop}"
dir="${2:?state folder}"
mkdir -p "$dir"

stop() {
  if [ -s "$dir/pid" ]; then
    pid="$(cat "$dir/pid")"
    if kill -0 "$pid" 2>/dev/null && grep -q Xvfb "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$dir/pid" "$dir/display" "$dir/displayfd"
}

case "$action" in
  start)
    # A server left by an interrupted run goes first.
    stop
    command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/setup.sh" >&2; exit 1; }
    # From display 100 up: JUCE takes ":0.0" when DISPLAY is unset, so a
    # server on a low number would draw in programs that other tests start
    # without a display (and fail them when it stops). A number in use makes
    # the server exit at once; the next is tried. -displayfd writes the number
    # to fd 3 once the server accepts connections; -noreset keeps what clients
    # made (atoms) when the last one leaves. Its own session, and no pipe of
    # CTest's left open, so that CTest does not wait for it.
    for number in $(seq 100 199); do
      rm -f "$dir/displayfd"
      setsid Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$dir/displayfd" </dev/null >"$dir/xvfb.log" 2>&1 &
      echo $! > "$dir/pid"
      for _ in $(seq 200); do
        if grep -q '^[0-9]\+$' "$dir/displayfd" 2>/dev/null; then
          display=":$(cat "$dir/displayfd")"
          echo "$display" > "$dir/display.new"
          mv "$dir/display.new" "$dir/display"
          echo "Xvfb $display (pid $(cat "$dir/pid"))"
          exit 0
        fi
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.05
      done
      # Still running without a display number: something else is wrong.
      kill -0 "$(cat "$dir/pid")" 2>/dev/null && break
    done
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2 || true
    stop
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop <folder>" >&2
    exit 2
    ;;
esac
