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

# The private X server the real-window tests use too.
. tests/support/x_session.sh
fail_context=" (showpile.sh)"
args=(--benchmark_min_time="$min_time")

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" "${args[@]}"

x_session_start 1024x768
echo
echo "== X11 (Xvfb, openbox)"
QT_QPA_PLATFORM=xcb "$bench" "${args[@]}"
