#!/usr/bin/env bash
# The game on one screen size at one scale, as a player of a small screen or
# of a large scale meets it: the whole window, frame included, on the screen
# (or its top left, where the window is larger than the screen), and the
# rules, the about box and a refusal each on the screen, off the window's
# title bar, clear of the table piles and of what they speak of, and clear
# of every name, stock and card in hand where the screen leaves a place that
# avoids them.
#   screens_test.sh WIDTHxHEIGHT SCALE CLEAR GAME
# CLEAR: the boxes that have such a place there, as "rules,about,refusal";
# "none" where the window fills the screen, so that only lying on the
# screen can be asked of a box.
set -euo pipefail

screen=$1
scale=$2
clear=$3
game=$4
fail_context=" ($screen at $scale)"
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_start "$screen"
export QT_SCALE_FACTOR=$scale
# shellcheck source=windows.sh
source "$(dirname "$0")/windows.sh"
screen_w=${screen%x*}
screen_h=${screen#*x}

no_box() { ! box_named "$1"; }
click() { xdotool mousemove $((gx + $(px "$1"))) $((gy + $(px "$2"))) click 1; }

# The layout's rectangles, in the window's own pixels: x y width height.
piles=(128 160 289 129)
human=(224 304 102 122 328 336 40 50)
buttons=(120 312 97 41 120 368 97 41)
# Every stock and card in hand, and the names as wide as their letters.
players=(0 136 102 122 208 32 102 122 448 168 102 122 224 304 102 122
         24 264 40 50 312 72 40 50 472 296 40 50 328 336 40 50
         8 104 80 39 208 0 96 39 424 136 150 39)

# Whether rectangle $1..$4 overlaps the box at bx by bw bh.
covers() { [ "$bx" -lt $(($1 + $3)) ] && [ "$1" -lt $((bx + bw)) ] && [ "$by" -lt $(($2 + $4)) ] && [ "$2" -lt $((by + bh)) ]; }

start_game_window
sleep 0.5  # the move onto the screen, made after the first paint
wait_for painted_settled "$window" || fail "the window did not settle"
client_of "$window"; extents_of "$window"
gx=$left; gy=$top
wx=$((left - fl)); wy=$((top - ft)); ww=$((width + fl + fr)); wh=$((height + ft + fb))
if [ "$ww" -le "$screen_w" ] && [ "$wh" -le "$screen_h" ]; then
    if [ "$wx" -lt 0 ] || [ "$wy" -lt 0 ] || [ $((wx + ww)) -gt "$screen_w" ] || [ $((wy + wh)) -gt "$screen_h" ]; then
        fail "the window's frame at $wx,$wy ${ww}x$wh runs off the screen"
    fi
    echo "ok: the window's frame at $wx,$wy ${ww}x$wh lies on the screen"
else
    if [ "$wx" -ne 0 ] || [ "$wy" -ne 0 ]; then
        fail "the window's frame, larger than the screen, lies at $wx,$wy and not in its top left corner"
    fi
    echo "ok: the window's frame, ${ww}x$wh, starts at the screen's top left"
fi
import -window root "$work/table.png"

# Whether the window's frame stays where it is for a moment.
box_settled() {
    local first
    client_of "$1"; extents_of "$1"
    first="$left $top $width $height $fl $ft $fr $fb"
    sleep 0.3
    client_of "$1"; extents_of "$1"
    [ "$first" = "$left $top $width $height $fl $ft $fr $fb" ]
}

# Checks the open box titled like $1, given the rectangles it must leave
# in view.
check_box() {
    local caption=$1 what=$2
    shift 2
    wait_for box_named "$caption" || fail "no box for $what"
    local box
    box=$(box_named "$caption")
    # A box takes its place once it has its frame, after its first paint,
    # which a loaded machine delays: judge it once it stays where it is.
    wait_for box_settled "$box" || fail "the box for $what did not settle"
    client_of "$box"; extents_of "$box"
    bx=$((left - fl)); by=$((top - ft)); bw=$((width + fl + fr)); bh=$((height + ft + fb))
    if [ "$bx" -lt 0 ] || [ "$by" -lt 0 ] || [ $((bx + bw)) -gt "$screen_w" ] || [ $((by + bh)) -gt "$screen_h" ]; then
        fail "the box for $what at $bx,$by ${bw}x$bh runs off the screen"
    fi
    local rects=("$@") i
    if [ "${rects[0]:-}" != table ]; then
        echo "ok: the box for $what at $bx,$by ${bw}x$bh lies on the screen"
        return 0
    fi
    rects=("${rects[@]:1}")
    if covers "$wx" "$wy" "$ww" "$ft"; then
        fail "the box for $what at $bx,$by ${bw}x$bh covers the window's title bar"
    fi
    for ((i = 0; i < ${#rects[@]}; i += 4)); do
        local rx=$((gx + $(px "${rects[i]}"))) ry=$((gy + $(px "${rects[i + 1]}")))
        local rw rh
        rw=$(px "${rects[i + 2]}"); rh=$(px "${rects[i + 3]}")
        if covers "$rx" "$ry" "$rw" "$rh"; then
            fail "the box for $what at $bx,$by ${bw}x$bh covers $rx,$ry ${rw}x$rh"
        fi
    done
    import -window root "$work/$what.png"
    echo "ok: the box for $what at $bx,$by ${bw}x$bh"
}
# What each box must also leave in view on this screen.
also() {
    extra=()
    if [ "$clear" != none ]; then extra=(table); fi
    case ",$clear," in *,"$1",*) extra+=("${players[@]}");; esac
}

click 496 84
also rules
check_box '^Tipsun T' rules "${extra[@]:0:1}" "${piles[@]}" "${extra[@]:1}"
xdotool key Return
wait_for no_box '^Tipsun T' || fail "the rules did not close"

click 540 428
also about
check_box '^Tipsun T' about "${extra[@]:0:1}" "${piles[@]}" "${extra[@]:1}"
xdotool key Return
wait_for no_box '^Tipsun T' || fail "the about box did not close"

# "Uusi kortti" with the first card still in hand.
click 168 332
also refusal
check_box '^Tipsun T' refusal "${extra[@]:0:1}" "${piles[@]}" "${human[@]}" "${buttons[@]}" "${extra[@]:1}"
xdotool key Return
wait_for no_box '^Tipsun T' || fail "the refusal did not close"
echo "ok: $screen at $scale"
