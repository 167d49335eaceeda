#!/usr/bin/env bash
# The keyboard's focus as a sighted player sees it in the real window under a
# window manager (openbox), at one screen scale: the ring round "Uusi kortti"
# from the first turn on, round a table pile once an arrow has moved there,
# gone after a press of the mouse, and back with the next key.
#   focus_test.sh SCALE GAME RING_CHECK
set -euo pipefail

scale=$1
game=$2
check=$3
fail_context=" (scale $scale)"
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
px() { awk -v a="$1" -v s="$scale" 'BEGIN { printf "%d", a * s + 0.5 }'; }

# Room for the window at its place on the screen, at any scale.
x_session_start "$(px 850)x$(px 650)"
export QT_SCALE_FACTOR=$scale

start_game_window
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')

# Takes a screenshot once the screen has settled after the last input.
shot() { sleep 0.5; import -window root "$work/$1.png"; }
ring() { "$check" ring "$work/$1.png" "$left" "$top" "$scale" "${@:2}"; }

shot first-turn
ring first-turn 120 312 97 41 || fail "no ring round Uusi kortti in the first turn"
echo "ok: the first turn shows the ring round Uusi kortti"

xdotool key Up
shot pile-1
ring pile-1 144 176 80 100 || fail "no ring round table pile 1 after Up"
echo "ok: Up moves the ring to table pile 1"

# A press of the mouse on the bare table: a mouse player sees no ring.
xdotool mousemove $((left + $(px 60))) $((top + $(px 40))) click 1
shot clicked
"$check" clear "$work/clicked.png" "$left" "$top" "$scale" || fail "the ring stays after a click"
echo "ok: a click hides the ring"

xdotool key Right
shot pile-2
ring pile-2 232 176 80 100 || fail "no ring round table pile 2 after Right"
echo "ok: the next key brings the ring back, round table pile 2"
