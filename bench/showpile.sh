#!/usr/bin/env bash
# ShowPile and ShowHandCard with their repaints, timed twice in one run: on
# Qt's offscreen platform and in a real X window (a private Xvfb with the
# openbox window manager), where every repaint is sent to the X server.
# Prints Google Benchmark's table for each: the mean time per call, and the
# median and worst single call of all its calls (median_us, worst_us).
#
#   bench/showpile.sh [MIN_SECONDS]        (default 1: how long each case runs)
set -euo pipefail
cd "$(dirname "$0")/.."

min_time=${1:-1}
build=${BUILD_DIR:-build/default}
bench=$build/bench/tipsu-bench-window
[ -x "$bench" ] || { echo "showpile.sh: $bench is not built" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
args=(--benchmark_min_time="$min_time")

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" "${args[@]}"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "showpile.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "showpile.sh: the window manager did not start" >&2; exit 2; }

echo
echo "== X11 (Xvfb, openbox)"
QT_QPA_PLATFORM=xcb "$bench" "${args[@]}"
