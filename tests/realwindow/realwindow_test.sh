#!/usr/bin/env bash
# Plays the real game in a real X server: Xvfb with a small window manager.
# It finds the window by its title, checks the table by its pixels, clicks,
# answers the messages with the keyboard and closes the window the way a
# window manager's close button does.
#   realwindow_test.sh GAME SCREEN_CHECK
set -euo pipefail

game=$1
check=$2
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_start 1024x768

start_game() {
    start_game_window
    # xwininfo tells the client area's place on the screen, inside the frame.
    left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
}

click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }

game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

expect_exit_zero() {
    local status
    wait_for game_gone || fail "$1: the game is still running"
    status=0
    wait "$game_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$1: the game ended with status $status"
}

# 1. The table at start-up, a refusal, and the window manager's close button.
start_game
import -window root "$work/start.png"
"$check" start "$work/start.png" "$left" "$top" || fail "the table at start-up"
echo "ok: the table at start-up"

click 168 332   # "Uusi kortti" with the first card still in hand
wait_for at_least '^Tipsun T' 2 || fail "no refusal message after Uusi kortti"
xdotool key Return
wait_for at_most '^Tipsun T' 1 || fail "the refusal message did not close on Return"
echo "ok: the refusal message opens and closes on Return"

wmctrl -c 'Tipsun T'
expect_exit_zero "closing by the window frame"
echo "ok: closing the window by its frame ends the game with status 0"

# 2. Stopping the game hides the turn marker; then "Ulos" ends at once.
start_game
click 496 20    # "Keskeytä peli"
wait_for at_least '^Vahvistus' 1 || fail "no confirmation after Keskeytä peli"
xdotool key Return
wait_for at_most '^Vahvistus' 0 || fail "the confirmation did not close on Return"
marker_hidden() {
    import -window root "$work/stopped.png"
    "$check" marker "$work/stopped.png" "$left" "$top"
}
wait_for marker_hidden || marker_hidden || fail "the stopped game"
echo "ok: Keskeytä peli answered with Return hides the turn marker"

click 496 116   # "Ulos" with no game in progress
expect_exit_zero "Ulos with no game"
echo "ok: Ulos with no game in progress ends the game at once with status 0"
