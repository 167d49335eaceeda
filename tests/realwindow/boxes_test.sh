#!/usr/bin/env bash
# Every kind of box as a player sees it, at one screen scale, or at scale 1
# in a maximised window: its frame clear of the table piles and of what its
# text speaks of, its text centred with a last line of more than one word;
# and the hand card's frame and shading, and the table's dots at a scale
# that is not whole.
#   boxes_test.sh SCALE|1-maximised GAME LOOKS_CHECK BOX_KINDS
set -euo pipefail

scale=${1%-maximised}
maximised=false; [ "$1" != "$scale" ] && maximised=true
game=$2
check=$3
boxkinds=$4
fail_context=" (scale $1)"
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
# Room for the window beside which a box can open, the window's own 600 x 480
# being 1800 x 1440 at scale 3.
if [ "$scale" = 3 ]; then x_session_start 2700x2100; else x_session_start 1600x1200; fi
export QT_SCALE_FACTOR=$scale
# shellcheck source=windows.sh
source "$(dirname "$0")/windows.sh"

no_box() { ! box_named "$1"; }
click() { xdotool mousemove $((gx + $(px "$1"))) $((gy + $(px "$2"))) click 1; }

# The layout's rectangles, in the window's own pixels: x y width height.
piles=(128 160 289 129)
human=(224 304 102 122 328 336 40 50)
buttons=(120 312 97 41 120 368 97 41)
tipsu_corner=(0 136 102 122 8 104 80 39)

# Checks that the open box titled like $1 leaves every rectangle in view,
# lies on the screen, and shows its text centred with no lone last word, in
# at least $least_lines lines.
least_lines=1
check_box() {
    local caption=$1 what=$2
    shift 2
    wait_for box_named "$caption" || fail "no box for $what"
    sleep 0.5  # its first paint
    local box
    box=$(box_named "$caption")
    client_of "$box"; extents_of "$box"
    local bx=$((left - fl)) by=$((top - ft)) bw=$((width + fl + fr)) bh=$((height + ft + fb))
    local cx=$left cy=$top cw=$width ch=$height
    local screen_w screen_h
    screen_w=$(xwininfo -root | awk '/Width:/ {print $2}'); screen_h=$(xwininfo -root | awk '/Height:/ {print $2}')
    if [ "$bx" -lt 0 ] || [ "$by" -lt 0 ] || [ $((bx + bw)) -gt "$screen_w" ] || [ $((by + bh)) -gt "$screen_h" ]; then
        fail "the box for $what at $bx,$by ${bw}x$bh runs off the screen"
    fi
    local rects=("$@") i
    for ((i = 0; i < ${#rects[@]}; i += 4)); do
        local rx=$((gx + $(px "${rects[i]}"))) ry=$((gy + $(px "${rects[i + 1]}")))
        local rw rh
        rw=$(px "${rects[i + 2]}"); rh=$(px "${rects[i + 3]}")
        if [ "$bx" -lt $((rx + rw)) ] && [ "$rx" -lt $((bx + bw)) ] && [ "$by" -lt $((ry + rh)) ] && [ "$ry" -lt $((by + bh)) ]; then
            fail "the box for $what at $bx,$by ${bw}x$bh covers $rx,$ry ${rw}x$rh"
        fi
    done
    import -window root "$work/$what.png"
    "$check" textbox "$work/$what.png" "$cx" "$cy" "$cw" "$ch" "$scale" "$least_lines" ||
        fail "the text of the box for $what, its client area at $cx,$cy ${cw}x$ch"
    echo "ok: the box for $what at $bx,$by ${bw}x$bh leaves what it speaks of in view"
}

start_game_window
if $maximised; then
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    wait_for sh -c "xwininfo -id $window | awk '/Width:/ {exit !(\$2 > 1000)}'" || fail "the window did not maximise"
    sleep 1
fi
client_of "$window"
gx=$left; gy=$top

# The pictures.
import -window root "$work/table.png"
"$check" hand "$work/table.png" "$gx" "$gy" "$scale" || fail "the hand card"
echo "ok: the hand card's frame is even and its shading kept"
case $scale in
    *.*) "$check" even "$work/table.png" "$gx" "$gy" "$scale" || fail "the table piles' dots"
         echo "ok: every dot of the table piles is solid with one soft side at most";;
esac

# A refusal: "Uusi kortti" with the first card still in hand.
click 168 332
check_box '^Tipsun T' refusal "${piles[@]}" "${human[@]}" "${buttons[@]}"
xdotool key Return
wait_for no_box '^Tipsun T' || fail "the refusal did not close"

# The rules, and the question before a stop.
click 496 84
least_lines=5 check_box '^Tipsun T' rules "${piles[@]}"
xdotool key Return
wait_for no_box '^Tipsun T' || fail "the rules did not close"
click 496 20
check_box '^Vahvistus' question "${piles[@]}"
xdotool key e
wait_for no_box '^Vahvistus' || fail "the question did not close"
wmctrl -c 'Tipsun T'
wait_for at_most '^Tipsun T' 0 || fail "the game did not close"

# A payout to Tipsu and to the human, and Tipsu's bankruptcy, over the game
# window as the rules open them.
run_kind() {
    local kind=$1 seat=$2 what=$3
    shift 3
    "$boxkinds" "$kind" "$seat" >"$work/kind.log" 2>&1 &
    pids+=($!)
    wait_for at_least '^Tipsun T' 1 || fail "no game window for $what"
    window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)
    if $maximised; then
        wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    fi
    wait_for box_named '^Tipsun T' || fail "no box for $what"
    window=$(for id in $(xdotool search --onlyvisible --name '^Tipsun T'); do
        xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id' || echo "$id"; done | head -n 1)
    client_of "$window"; gx=$left; gy=$top
    check_box '^Tipsun T' "$what" "$@"
    xdotool key Return
    wait_for grep -q shown "$work/kind.log" || fail "the box for $what did not close"
    wait_for at_most '^Tipsun T' 0 || fail "the window for $what did not close"
}
run_kind payout 0 "payout to Tipsu" "${piles[@]}" "${tipsu_corner[@]}"
run_kind payout 3 "payout to the human" "${piles[@]}" "${human[@]}"
run_kind bankrupt 0 "Tipsu bankrupt" "${piles[@]}" "${tipsu_corner[@]}"
