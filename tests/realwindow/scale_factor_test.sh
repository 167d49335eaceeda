#!/usr/bin/env bash
# QT_SCALE_FACTOR that is no positive number: the real game warns on standard
# error, drops it and opens its window at its own size, 592 x 453, in Xvfb
# with a window manager. A usable factor still scales it, which shows that
# the size read is the one a factor changes.
#   scale_factor_test.sh GAME
set -euo pipefail

game=$1
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_start 1600x1200
unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

window_up() { xdotool search --onlyvisible --name '^Tipsun T' >/dev/null 2>&1; }
window_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# value, expected client size, whether the warning is expected
check() {
    local value=$1 size=$2 warned=$3 window geometry status
    QT_SCALE_FACTOR=$value "$game" >"$work/out.log" 2>"$work/err.log" &
    game_pid=$!
    pids+=("$game_pid")
    wait_for window_up || fail "QT_SCALE_FACTOR='$value': no window (stderr: $(cat "$work/err.log"))"
    window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)
    geometry=$(xwininfo -id "$window" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}')
    [ "$geometry" = "$size" ] || fail "QT_SCALE_FACTOR='$value': window $geometry, expected $size"
    if [ "$warned" = yes ]; then
        grep -q "ignoring QT_SCALE_FACTOR=\"$value\"" "$work/err.log" ||
            fail "QT_SCALE_FACTOR='$value': no warning on stderr: $(cat "$work/err.log")"
    elif grep -q 'QT_SCALE_FACTOR' "$work/err.log"; then
        fail "QT_SCALE_FACTOR='$value': unexpected warning: $(cat "$work/err.log")"
    fi
    wmctrl -c 'Tipsun T'
    wait_for window_gone || fail "QT_SCALE_FACTOR='$value': the game did not close"
    status=0
    wait "$game_pid" || status=$?
    [ "$status" -eq 0 ] || fail "QT_SCALE_FACTOR='$value': the game ended with status $status"
    echo "ok: QT_SCALE_FACTOR='$value' opens the window at $size$([ "$warned" = no ] || echo ', with the warning')"
}

check -1 592x453 yes
check 0 592x453 yes
check garbage 592x453 yes
check nan 592x453 yes
check inf 592x453 yes
check '2 pixels' 592x453 yes
check '' 592x453 no
check 2 1184x906 no
