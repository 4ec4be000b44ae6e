#!/usr/bin/env bash
# run.sh TOVANI: starts Tovani on the user's desktop. Without a desktop (no DISPLAY and no
# WAYLAND_DISPLAY) it starts a private virtual display with a window manager and a tray, runs
# Tovani there until interrupted, and then stops everything it started.
set -uo pipefail
binary=$1

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$binary"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovani-run.XXXXXX")
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

exec 4>"$scratch/display"
Xvfb -displayfd 4 -screen 0 1280x800x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$scratch/display")"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-daemon --session --fork --nopidfile --address="unix:path=$scratch/bus" \
        --print-pid=5 5>"$scratch/dbus.pid" >/dev/null
    pids+=("$(cat "$scratch/dbus.pid")")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/bus"
fi

openbox >"$scratch/openbox.log" 2>&1 &
pids+=("$!")
trayer --edge top --align right --widthtype request --height 28 --transparent false \
    >"$scratch/trayer.log" 2>&1 &
pids+=("$!")

echo "No desktop found: Tovani runs on virtual display $DISPLAY; look at it with" \
    "'DISPLAY=$DISPLAY import -window root tovani.png'. Press Ctrl+C to stop."
"$binary" &
pids+=("$!")
wait "${pids[-1]}"
