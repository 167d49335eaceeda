# Sourced by the benchmark scripts: a private Xvfb with the openbox window
# manager, as a player's desktop has one, torn down when the script exits.
#   start_xserver NAME     (NAME prefixes the messages)
# Sets DISPLAY and XDG_RUNTIME_DIR; $work is the scratch folder.

work=$(mktemp -d)
xserver_pids=()
stop_xserver() {
    for pid in "${xserver_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_xserver EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

start_xserver() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xserver_pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "$1: Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$(cat "$work/display")"
    unset WAYLAND_DISPLAY
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    xserver_pids+=($!)
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
    wmctrl -m >/dev/null 2>&1 || { echo "$1: the window manager did not start" >&2; exit 2; }
}
