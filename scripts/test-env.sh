#!/usr/bin/env bash
# test-env.sh COMMAND...: runs COMMAND in a private, headless desktop environment:
# its own HOME and XDG folders, a private session bus and an X server (Xvfb). The real
# user's settings are never touched. Everything started here is stopped on exit.
set -uo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovani-test.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_ID
export NO_AT_BRIDGE=1 QT_QUICK_CONTROLS_STYLE=Basic QT_QPA_PLATFORMTHEME=

# A private session bus, so nothing reaches (or starts) the user's; it starts no service the
# machine has installed either (a desktop's portals would answer where a test expects none).
here=$(cd "$(dirname "$0")" && pwd)
dbus-daemon --config-file="$here/../tests/support/private-bus.conf" --fork --nopidfile \
    --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-pid=3 3>"$scratch/dbus.pid" >/dev/null
pids+=("$(cat "$scratch/dbus.pid")")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
# No system bus unless a test starts a private one.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-system-bus"

# An X server on the first free display number. Without -noreset it starts over each time its
# last client leaves, and a client connecting then is refused (a window manager started right
# after a one-shot xprop failed to open the display).
exec 4>"$scratch/display"
Xvfb -displayfd 4 -screen 0 1280x800x24 -nolisten tcp -noreset -auth /dev/null \
    >"$scratch/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$scratch/display")"

"$@"
