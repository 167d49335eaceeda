#!/usr/bin/env bash
# A scale or font resolution that no screen can show, or that Qt would read
# otherwise than the game: the real game warns on standard error, drops it
# and opens its window at its own size, 592 x 453, in Xvfb with a window
# manager. A usable factor still scales it, which shows that the size read is
# the one a factor changes. The warning kills nothing when standard error is
# a pipe whose reader has gone, or closed.
#   scale_factor_test.sh GAME
set -euo pipefail

game=$1
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_start 1600x1200
unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

window_up() { xdotool search --onlyvisible --name '^Tipsun T' >/dev/null 2>&1; }
window_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# [variable] value, expected client size, whether the warning is expected
check() {
    local variable=QT_SCALE_FACTOR
    if [ $# -eq 4 ]; then variable=$1; shift; fi
    local value=$1 size=$2 warned=$3 window geometry status
    env "$variable=$value" "$game" >"$work/out.log" 2>"$work/err.log" &
    game_pid=$!
    pids+=("$game_pid")
    wait_for window_up || fail "$variable='$value': no window (stderr: $(cat "$work/err.log"))"
    window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)
    geometry=$(xwininfo -id "$window" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}')
    [ "$geometry" = "$size" ] || fail "$variable='$value': window $geometry, expected $size"
    if [ "$warned" = yes ]; then
        [ "$(grep -c "$variable=\"$value\" ohitetaan" "$work/err.log")" -eq 1 ] ||
            fail "$variable='$value': not one warning on stderr: $(cat "$work/err.log")"
    elif grep -q "$variable" "$work/err.log"; then
        fail "$variable='$value': unexpected warning: $(cat "$work/err.log")"
    fi
    wmctrl -c 'Tipsun T'
    wait_for window_gone || fail "$variable='$value': the game did not close"
    status=0
    wait "$game_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$variable='$value': the game ended with status $status"
    echo "ok: $variable='$value' opens the window at $size$([ "$warned" = no ] || echo ', with the warning')"
}

# The warning written where no one reads it: a pipe whose reader has gone
# ("gone"), a full one that no one reads ("full"), or standard error closed
# ("closed"). The game runs all the same.
check_unread() {
    local how=$1 status
    rm -f "$work/status"
    if [ "$how" = gone ]; then
        { QT_SCALE_FACTOR=-1 "$game" 2>&1 >/dev/null; echo $? >"$work/status"; } | true &
    elif [ "$how" = full ]; then
        rm -f "$work/full"
        mkfifo "$work/full"
        exec 8<>"$work/full"
        python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
try:
    while True:
        os.write(fd, b"x" * 4096)
except BlockingIOError:
    pass' "$work/full"
        { QT_SCALE_FACTOR=-1 "$game" 2>"$work/full" >/dev/null; echo $? >"$work/status"; } &
    else
        { QT_SCALE_FACTOR=-1 "$game" 2>&- >/dev/null; echo $? >"$work/status"; } &
    fi
    wait_for window_up || fail "standard error $how: no window (status $(cat "$work/status" 2>/dev/null))"
    wmctrl -c 'Tipsun T'
    wait_for test -s "$work/status" || fail "standard error $how: the game did not close"
    status=$(cat "$work/status")
    [ "$status" -eq 0 ] || fail "standard error $how: the game ended with status $status"
    echo "ok: with standard error $how the warning kills nothing"
}

check -1 592x453 yes
check 0 592x453 yes
check garbage 592x453 yes
check nan 592x453 yes
check inf 592x453 yes
check '2 pixels' 592x453 yes
check '' 592x453 no
# Numbers Qt would read otherwise than a C reader does, or that no screen shows.
check 0x10 592x453 yes
check 1e308 592x453 yes
check 1e-308 592x453 yes
check 1e-5 592x453 yes
check 100 592x453 yes
check 0.1 592x453 yes
check 2 1184x906 no
check QT_SCREEN_SCALE_FACTORS inf 592x453 yes
check QT_SCREEN_SCALE_FACTORS 1e308 592x453 yes
check QT_SCREEN_SCALE_FACTORS 2 1184x906 no
check QT_FONT_DPI 99999 592x453 yes
check QT_FONT_DPI 0x60 592x453 yes
check QT_FONT_DPI 96 592x453 no
check_unread gone
check_unread full
check_unread closed
