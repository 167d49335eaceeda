# Sourced by the tests that run the game in a private X server with the
# accessibility bus of a private D-Bus session: makes the work folder
# ($work, kept when KEEP_DIR names it), starts Xvfb and exports its DISPLAY
# and a runtime folder, and cleans up on exit. Needs no desktop, display,
# login or terminal.

work=${KEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    [ -n "${KEEP_DIR:-}" ] || rm -rf "$work"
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
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Qt offers its tree only when a reader has switched accessibility on; the
# tests read it themselves, so the game is told to offer it anyway.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
