# Sourced by the real-window tests: a private X server (Xvfb) with a small
# window manager (openbox), cleaned up on exit, and the waiting helpers.
#   x_session_start WIDTHxHEIGHT
# Leaves DISPLAY set; every process put into pids is ended on exit.

work=${KEEP_DIR:-$(mktemp -d)}
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP_DIR:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL${fail_context:-}: $*" >&2; exit 1; }

# Waits up to TENTHS tenths of a second for a command to succeed.
wait_up_to() {
    local tenths=$1 i
    shift
    for i in $(seq "$tenths"); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s.
wait_for() { wait_up_to 100 "$@"; }

# How many visible windows have a title matching the pattern.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
at_least() { [ "$(windows_named "$1")" -ge "$2" ]; }
at_most() { [ "$(windows_named "$1")" -le "$2" ]; }

x_session_start() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for wmctrl -m || fail "the window manager did not start"
}
