#!/usr/bin/env bash
# How soon a listener hears the game: whole games played by keys with Orca,
# waiting for silence before every key, with a voice as slow as espeak-ng's
# Finnish at each rate given (175 words a minute, Orca's default, and 450),
# as the screen-reader test plays them, with Debian's own symbol settings
# and a Finnish reader. Prints, for each rate and game: the punctuation words
# heard (target 0), the reader's own words as a share of the speaking time
# (at most 15 %), the median and worst delay from the start of the human's
# turn to "Sinun vuorosi" (median 2 s, worst 6 s at 175) and to the end of
# the whole turn sentence (median 6 s), from a box opening in silence to its
# text (at most 1 s), the share of the computers' moves heard by a player
# who presses a key as soon as the turn sentence begins (at least 90 %), and
# T's length in mid-game (under 8 s at 175); and for every turn, what the
# voice said before the turn sentence and how long the sentence took.
#   bench/speech.sh [GAMES [RATE...]]     defaults: 1 game at 175 and at 450
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/default/window/tipsun-tarpit}
games=${1:-1}
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(175 450)
for rate in "${rates[@]}"; do
    for i in $(seq "$games"); do
        echo "== $rate words a minute, game $i"
        out=$(mktemp)
        status=0
        "$root/tests/keyboard/keyboard_test.sh" "$game" --orca --wpm "$rate" >"$out" 2>&1 || status=$?
        grep -E '^(FIGURE|ok: a whole game|  turn [0-9]+:)|heard [0-9]+ times|the reader said' "$out" || true
        # A failed game shows all it printed: what Orca said, the last events.
        [ "$status" -eq 0 ] || cat "$out"
        rm -f "$out"
    done
done
