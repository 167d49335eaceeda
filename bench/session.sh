#!/usr/bin/env bash
# The memory of a long session: tipsu-bench-session in a private Xvfb with a
# window manager (openbox), as a player's desktop has one.
#
#   bench/session.sh [BOXES [GAMES]]        (defaults 1200 and 40)
#
# Figures only; the script fails only if it cannot measure.
set -euo pipefail
cd "$(dirname "$0")/.."

boxes=${1:-1200}
games=${2:-40}
build=${BUILD_DIR:-build/default}
session=$build/bench/tipsu-bench-session
[ -x "$session" ] || { echo "session.sh: $session is not built" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "session.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "session.sh: the window manager did not start" >&2; exit 2; }

"$session" --boxes "$boxes" --games "$games"
