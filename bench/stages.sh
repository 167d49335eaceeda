#!/usr/bin/env bash
# The game's start-up stage by stage (tipsu-startup-stages): the application
# object, the pictures, the main window's construction and its first paint,
# wall and processor time, with the pictures' stage also as it was when the
# PNGs were decoded at start-up.
#
#   bench/stages.sh [RUNS]      (default 21)
#
# In a private Xvfb with no window manager, RUNS starts of each form, taking
# turns. Figures only; the script fails only if it cannot measure.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
build=${BUILD_DIR:-build/default}
stages=$build/bench/tipsu-startup-stages
[ -x "$stages" ] || { echo "stages.sh: $stages is not built" >&2; exit 2; }

. tests/support/x_session.sh
fail_context=" (stages.sh)"
x_server_start 1024x768

load=$(cut -d' ' -f1-3 /proc/loadavg)
"$stages" >/dev/null 2>>"$work/programs.log"
"$stages" --png >/dev/null 2>>"$work/programs.log"
for ((i = 0; i < runs; ++i)); do
    "$stages" >>"$work/baked.txt"
    "$stages" --png >>"$work/png.txt"
done 2>>"$work/programs.log"

echo "Start-up stages: $runs starts each, in turns (Xvfb, no window manager; load average $load)"
echo "pictures: as the game takes them, wrapped; pictures_png: the same decoded from the PNGs"
python3 bench/ratios.py --stages "$work/baked.txt" "$work/png.txt"
