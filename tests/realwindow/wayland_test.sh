#!/usr/bin/env bash
# A box minimised on Wayland comes back, and the window below it too: weston,
# headless, with Qt drawing its own title bars, whose minimise button acts on
# the window alone. Weston has no way to bring a minimised window back, so a
# box left minimised would leave the game waiting for an answer nobody sees.
#   wayland_test.sh BOX_SHOW
set -euo pipefail

boxshow=$1
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
unset DISPLAY QT_SCALE_FACTOR
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# --debug lets a client take screenshots; pixman draws the headless screen.
weston --backend=headless-backend.so --use-pixman --socket=tipsu-wayland --width=1200 --height=900 --debug \
    >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/tipsu-wayland" || fail "weston did not start"
export WAYLAND_DISPLAY=tipsu-wayland QT_QPA_PLATFORM=wayland

# The box's default button is framed in this colour, which nothing else on
# the screen has.
box_pixels() {
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && timeout 10 weston-screenshooter >/dev/null 2>&1) || fail "no screenshot"
    convert "$work"/wayland-screenshot*.png -fill black +opaque '#000066' -fill white -opaque '#000066' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

for what in box window; do
    "$boxshow" --minimise "$what" message "Sinä voitit!" >"$work/answer" 2>"$work/boxshow.log" &
    box_pid=$!
    pids+=("$box_pid")
    # Minimised a second and a half after it opens; looked at a second later.
    sleep 3
    kill -0 "$box_pid" 2>/dev/null || fail "the box program ended early: $(cat "$work/boxshow.log")"
    grep -q "minimised the $what" "$work/boxshow.log" || fail "the $what was not minimised"
    seen=$(box_pixels)
    cp "$work"/wayland-screenshot*.png "$work/after-$what.png"
    [ "$seen" -ge 100 ] || fail "the box is gone from the screen after its $what was minimised ($seen pixels of its button)"
    echo "ok: with its $what minimised the box is back on the screen ($seen pixels of its button)"
    kill "$box_pid" 2>/dev/null || true
    wait "$box_pid" 2>/dev/null || true
done
