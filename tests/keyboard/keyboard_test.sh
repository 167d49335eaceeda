#!/usr/bin/env bash
# Plays the real game with the keyboard alone, in a private X server with a
# small window manager and a private D-Bus session with the accessibility
# bus on it, reading the table over AT-SPI; with --orca, Orca runs along and
# its speech is checked.
#   keyboard_test.sh GAME [--orca]
set -euo pipefail

game=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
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
export HOME="$work/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export LANG=${LANG:-C.UTF-8}

# Orca speaks through speech-dispatcher, which Orca starts itself. Here it
# has one output module, a command that writes each text it is given to a
# file, and a sound device that takes everything and plays nothing: no
# sound card is needed, and what the reader says can be read back.
speechd="$HOME/.config/speech-dispatcher"
mkdir -p "$speechd/modules"
cat >"$speechd/speechd.conf" <<'CONF'
LogLevel 3
LogDir "default"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule textfile
CONF
cat >"$speechd/modules/textfile.conf" <<'CONF'
GenericExecuteSynth "printf '%s\\n' \'$DATA\' >> \"$SPOKEN_TEXT\""
AddVoice "en" "male1" "plain"
DefaultVoice "plain"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "fi" "fi" "utf-8"
CONF
export SPOKEN_TEXT="$work/spoken.txt"
# Qt offers its tree only when a reader has switched accessibility on; the
# test reads it itself, so the game is told to offer it anyway.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Debian's python3, which has the bindings, whatever python3 comes first on PATH.
status=0
dbus-run-session -- /usr/bin/python3 "$here/keyboard_game.py" "$game" "$work" "$@" </dev/null \
    2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/xvfb.log" ]; then
    echo "the X server's log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
