#!/usr/bin/env bash
# Reads the game's table as a screen reader does, over AT-SPI from outside
# the process. The game runs in a private X server and a private D-Bus
# session with the accessibility bus on it, so the test needs no desktop,
# display, login or terminal.
#   atspi_test.sh GAME
set -euo pipefail

game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# -noreset: the accessibility bus's launcher opens and closes a connection of
# its own, and a server that resets when its last client leaves would refuse
# the game that connects at that moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"

export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Qt offers its tree only when a reader has switched accessibility on; no
# reader runs here, so the game is told to offer it anyway.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Debian's python3, which has the bindings, whatever python3 comes first on PATH.
status=0
dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$game" "$work/game.log" </dev/null \
    2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ]; then
    echo "the X server's log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
