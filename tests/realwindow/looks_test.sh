#!/usr/bin/env bash
# What a player sees in the real window under a window manager (openbox), at
# one screen scale: the names' letters whole, the table piles evenly scaled,
# a double click on a pile taken as one click, and the boxes: clear of the
# table piles and on the screen, captions whole, no minimising them, the
# keys K and E, the error box over the window.
#   looks_test.sh SCALE GAME LOOKS_CHECK BOX_SHOW
set -euo pipefail

scale=$1
game=$2
check=$3
boxshow=$4
fail_context=" (scale $scale)"
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_start 1600x1200
export QT_SCALE_FACTOR=$scale
# shellcheck source=windows.sh
source "$(dirname "$0")/windows.sh"

# The width of the title text in a window's title bar.
title_width() {
    local l t w h
    client_of "$1"; extents_of "$1"
    l=$((left - fl)); t=$((top - ft)); w=$((width + fl + fr)); h=$((ft - fb))
    import -window root "$work/title.png"
    "$check" title "$work/title.png" "$l" "$t" "$w" "$h"
}

state_normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }

start_game() {
    start_game_window
    client_of "$window"
    gx=$left; gy=$top
}

click() { xdotool mousemove $((gx + $(px "$1"))) $((gy + $(px "$2"))) click 1; }

# 1. The table: whole names, and at a fractional scale even pictures.
start_game
import -window root "$work/start.png"
"$check" names "$work/start.png" "$gx" "$gy" "$scale" || fail "the names"
echo "ok: every letter of the three names is whole"
case $scale in
    *.*) "$check" even "$work/start.png" "$gx" "$gy" "$scale" || fail "the table piles at a fractional scale"
         echo "ok: the table piles are evenly scaled";;
esac

# 2. A box in the game leaves the table piles and the human's corner in view.
click 168 332   # "Uusi kortti" with the first card still in hand
wait_for box_named '^Tipsun T' || fail "no refusal message after Uusi kortti"
box=$(box_named '^Tipsun T')
client_of "$box"; extents_of "$box"
covers() {  # the box's frame over the window's rectangle X Y W H (layout pixels)
    local rx=$((gx + $(px "$1"))) ry=$((gy + $(px "$2"))) rw rh
    rw=$(px "$3"); rh=$(px "$4")
    [ $((left - fl)) -lt $((rx + rw)) ] && [ "$rx" -lt $((left + width + fr)) ] &&
        [ $((top - ft)) -lt $((ry + rh)) ] && [ "$ry" -lt $((top + height + fb)) ]
}
for rect in "128 160 289 129" "224 304 102 122" "328 336 40 50" "120 312 97 41" "120 368 97 41"; do
    # shellcheck disable=SC2086
    if covers $rect; then fail "the refusal covers $rect of the window"; fi
done
echo "ok: the message box leaves the table piles and the human's card, stock and buttons in view"
xdotool key Return
wait_for at_most '^Tipsun T' 1 || fail "the refusal message did not close on Return"

# 3. A double click on a table pile lays the card once and opens no box.
if [ "$scale" = 1 ]; then
    # A deal whose three tops and hand card are all one kind pays out
    # wherever the card goes; the clock deals anew in the next second.
    # The table reads once the part the box covered is painted again.
    read_table() {
        import -window root "$work/before-double.png"
        status=0
        "$check" safe "$work/before-double.png" "$gx" "$gy" >"$work/safe" || status=$?
        [ "$status" -ne 1 ]
    }
    for _ in 1 2 3 4 5; do
        wait_for read_table || true
        safe=$(cat "$work/safe")
        [ "$status" -eq 3 ] || break
        wmctrl -c 'Tipsun T'
        wait_for at_most '^Tipsun T' 0 || fail "the game did not close"
        sleep 1
        start_game
    done
    [ "$status" -eq 0 ] || fail "reading the table"
    read -r pile kind <<<"$safe"
    xdotool mousemove $((gx + 184 + 88 * pile)) $((gy + 226)) click --repeat 2 --delay 60 1
    # The refusal of a second placement would open at once; none must.
    if wait_up_to 20 box_named '^Tipsun T'; then fail "a double click opened a box"; fi
    placed_once() {
        import -window root "$work/after-double.png"
        "$check" placed "$work/after-double.png" "$gx" "$gy" "$pile" "$kind"
    }
    wait_for placed_once || placed_once || fail "the double click"
    echo "ok: a double click on a table pile lays the card once and opens no box"
fi
wmctrl -c 'Tipsun T'
wait_for at_most '^Tipsun T' 0 || fail "the game did not close"

# 4. The boxes themselves, over a window of the game's size.
show_box() {
    "$boxshow" "$@" >"$work/answer" 2>"$work/boxshow.log" &
    box_pid=$!
    pids+=("$box_pid")
}
answered() { ! kill -0 "$box_pid" 2>/dev/null; }

for kind in message yesno error; do
    case $kind in
        message) text="Sinä voitit!"; caption='^Tipsun T';;
        yesno) text="Lopetetaanko?"; caption='^Vahvistus';;
        error) text="Ei"; caption='^Tipsun T';;
    esac
    show_box "$kind" "$text"
    wait_for box_named "$caption" || fail "no $kind box"
    box=$(box_named "$caption")
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{print $NF}')
    [ "$((owner))" -ne 0 ] || fail "the $kind box belongs to no window"
    # The window, titled as the box, shows the caption whole: the box's
    # title must be as wide.
    [ "$(title_width "$box")" -ge "$(($(title_width "$owner") - 1))" ] ||
        fail "the $kind box cuts its caption ($(title_width "$box") against $(title_width "$owner") pixels)"
    echo "ok: the $kind box shows its caption whole"
    client_of "$owner"; wx=$left; wy=$top
    client_of "$box"; extents_of "$box"
    gx=$wx; gy=$wy
    if covers 128 160 289 129; then fail "the $kind box covers the table piles"; fi

    # Minimised, it comes back, and the window with it.
    timeout 5 xdotool windowminimize --sync "$box" || true
    wait_for state_normal "$box" || fail "the minimised $kind box stayed hidden"
    wait_for state_normal "$owner" || fail "the window stayed hidden with the $kind box"
    echo "ok: the $kind box does not stay minimised"

    xdotool windowactivate --sync "$box" 2>/dev/null || true
    if [ "$kind" = yesno ]; then xdotool key k; else xdotool key Return; fi
    wait_for answered || fail "the $kind box did not close"
    expected=ok; [ "$kind" = yesno ] && expected=yes
    [ "$(cat "$work/answer")" = "$expected" ] || fail "the $kind box answered $(cat "$work/answer")"
done
echo "ok: K answers Kyllä"

show_box yesno "Lopetetaanko?"
wait_for box_named '^Vahvistus' || fail "no yes/no box"
xdotool windowactivate --sync "$(box_named '^Vahvistus')" 2>/dev/null || true
xdotool key e
wait_for answered || fail "E did not close the yes/no box"
[ "$(cat "$work/answer")" = no ] || fail "E answered $(cat "$work/answer")"
echo "ok: E answers Ei"

# A window low on the screen: the box stays on the screen.
screen_height=$(xwininfo -root | awk '/Height:/ {print $2}')
show_box message "Sinä voitit!" 188 $((screen_height - $(px 200)))
wait_for box_named '^Tipsun T' || fail "no box over the low window"
box=$(box_named '^Tipsun T')
client_of "$box"; extents_of "$box"
[ $((top + height + fb)) -le "$screen_height" ] || fail "the box runs off the screen's bottom"
echo "ok: a box over a window low on the screen stays on the screen"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_for answered || fail "the last box did not close"
