#!/usr/bin/env bash
# Reads the game's table as a screen reader does, over AT-SPI from outside
# the process. The game runs in a private X server and a private D-Bus
# session with the accessibility bus on it, so the test needs no desktop,
# display, login or terminal.
#   atspi_test.sh GAME
set -euo pipefail

game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private_x.sh"

# Debian's python3, which has the bindings, whatever python3 comes first on PATH.
status=0
dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$game" "$work/game.log" </dev/null \
    2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ]; then
    echo "the X server's log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
