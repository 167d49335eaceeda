#!/usr/bin/env bash
# A key's way to the screen: the key "1" lays the human's first card on the
# first table pile, against the floor, a minimal Qt window that repaints on
# the same key (tipsu-minimal-window --key).
#
#   bench/keylatency.sh [ROUNDS]      (default 31)
#
# BEFORE=PROGRAM also starts an older build of the game in the same turns
# and gives this game against it, round by round.
#
# In a private Xvfb with no window manager each program is started once a
# round, the two taking turns; tipsu-startup-probe waits for its first frame,
# gives it the focus, presses the key through XTest and times it to the first
# damage the server reports over the pile's rectangle. Figures only; the
# script fails only if it cannot measure.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-31}
build=${BUILD_DIR:-build/default}
probe=$build/bench/tipsu-startup-probe
game=$build/window/tipsun-tarpit
minimal=$build/bench/tipsu-minimal-window
before=${BEFORE:-}
for program in "$probe" "$game" "$minimal" ${before:+"$before"}; do
    [ -x "$program" ] || { echo "keylatency.sh: $program is not built" >&2; exit 2; }
done

. tests/support/x_session.sh
fail_context=" (keylatency.sh)"
x_server_start 1024x768

key=(--hold 0 --key 1 --damage 144,176,80,100)
start() {
    case $1 in
        game) "$probe" "${key[@]}" --expect 110,20,c0c0c0 --expect 147,179,fff8d0 --expect 330,338,fff8d0 -- "$game" ;;
        floor) "$probe" "${key[@]}" --expect 110,20,efefef --expect 147,179,fff8d0 -- "$minimal" --key ;;
        before) "$probe" "${key[@]}" --expect 110,20,c0c0c0 --expect 147,179,fff8d0 --expect 330,338,fff8d0 -- "$before" ;;
    esac
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
start game >/dev/null 2>>"$work/programs.log"
start floor >/dev/null 2>>"$work/programs.log"
names=(game floor)
[ -z "$before" ] || { names+=(before); start before >/dev/null 2>>"$work/programs.log"; }
for ((i = 0; i < rounds; ++i)); do
    # Rotate the order so that no program always follows the same one.
    for ((j = 0; j < ${#names[@]}; ++j)); do
        name=${names[(i + j) % ${#names[@]}]}
        start "$name" >>"$work/$name.txt"
    done
done 2>>"$work/programs.log"

echo "Key \"1\" to the first damage over the table pile: $rounds rounds, taking turns"
echo "(Xvfb, no window manager; load average $load before the runs)"
python3 bench/ratios.py key_ms ms "<=1.05" game "$work/game.txt" "floor window" "$work/floor.txt"
[ -z "$before" ] ||
    python3 bench/ratios.py key_ms ms "<=1.00" game "$work/game.txt" "older build" "$work/before.txt"
