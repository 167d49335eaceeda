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

# Says what failed, prints the game's output, and keeps what the test saw
# (its screenshots and logs) in a folder of its own.
fail() {
    local kept
    echo "FAIL${fail_context:-}: $*" >&2
    if [ -s "$work/game.log" ]; then
        echo "the game's output:" >&2
        cat "$work/game.log" >&2
    fi
    if [ -z "${KEEP_DIR:-}" ] && kept=$(mktemp -d "${TMPDIR:-/tmp}/tipsu-failed.XXXXXX"); then
        find "$work" -maxdepth 1 -type f -exec cp {} "$kept/" \;
        echo "what the test saw is kept in $kept" >&2
    fi
    exit 1
}

# How much longer than on an idle machine a wait may take, in tenths: 10
# idle, and one more whole share for every runnable task per core, up to 10x.
# A loaded machine makes every step slow, and a fixed deadline would fail
# the test for the machine, not for the game.
load_tenths() {
    awk -v cores="$(nproc)" '{ f = 10 + int(10 * $1 / cores); print (f > 100 ? 100 : f) }' /proc/loadavg
}

# Waits for a command to succeed: up to TENTHS tenths of a second on an idle
# machine, longer in proportion to the load.
wait_up_to() {
    local tenths=$1 now deadline
    shift
    now=${EPOCHREALTIME/./}
    deadline=$((now + tenths * $(load_tenths) * 10000))
    while :; do
        if "$@" >/dev/null 2>&1; then return 0; fi
        [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# Waits up to 10 s on an idle machine.
wait_for() { wait_up_to 100 "$@"; }

# True once a window shows a settled picture: not one plain colour, and the
# same in two looks a tenth of a second apart.
painted_settled() {
    local a b
    a=$(import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
    [ "$(import -window "$1" -format '%k' info:- 2>/dev/null)" -gt 1 ] || return 1
    sleep 0.1
    b=$(import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
    [ "$a" = "$b" ]
}

# How many visible windows have a title matching the pattern.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
at_least() { [ "$(windows_named "$1")" -ge "$2" ]; }
at_most() { [ "$(windows_named "$1")" -le "$2" ]; }

x_server_start() {
    # TIPSU_X_DISPLAY, where set, names the display to take (a number), for
    # runs that must keep to a range of displays; else the first free one.
    # -noreset: the accessibility bus's launcher opens and closes a connection
    # of its own, and a server that resets when its last client leaves would
    # refuse the game that connects at that moment.
    Xvfb ${TIPSU_X_DISPLAY:+":$TIPSU_X_DISPLAY"} -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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
    wait_for painted_settled "$window" || fail "the game's window was never painted"
}
