# Sourced by every script that runs the game in a private X server: the
# real-window, keyboard, accessibility and package tests and the benchmarks.
# Makes the work folder ($work, kept when KEEP_DIR names it), ends every
# process put into pids on exit, and offers the waiting helpers.
#   x_server_start WIDTHxHEIGHT   Xvfb alone; sets DISPLAY and XDG_RUNTIME_DIR
#   x_session_start WIDTHxHEIGHT  the same with a small window manager (openbox)
# Needs no desktop, display, login or terminal.

work=${KEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
pids=()
cleanup() {
    # A script that sourced this may undo more of its own first.
    if declare -F before_cleanup >/dev/null; then before_cleanup; fi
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

x_server_start() {
    # -noreset: the accessibility bus's launcher opens and closes a connection
    # of its own, and a server that resets when its last client leaves would
    # refuse the game that connects at that moment.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
}

x_session_start() {
    x_server_start "$1"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for wmctrl -m || fail "the window manager did not start"
}

# Starts the game ($game) with its output in $work/game.log and waits for its
# window; leaves game_pid and window (the window's id) set.
start_game_window() {
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    wait_for at_least '^Tipsun T' 1 || fail "no window titled Tipsun Tärpit"
    window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)
    sleep 1  # let the first paint reach the screen
}
