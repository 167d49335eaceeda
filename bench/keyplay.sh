#!/usr/bin/env bash
# The memory of rapid play by keys: the real game in a private Xvfb with a
# window manager (openbox), played by a stream of key presses (xdotool,
# through XTest, 20 a second) as an impatient player would press them: the
# digits, Return and Space, the arrows, T and R, K and E for a question and
# now and then Ctrl+N for a new game. The computers move on the game's own
# 500 ms timer. The resident set (VmRSS) is read every SAMPLE seconds.
#
#   bench/keyplay.sh [MINUTES [WARMUP_MINUTES [CPU]]]   (defaults 35, 5 and 13)
#
# Printed: the samples, and the growth after the warm-up as the least-squares
# slope of the samples in MB an hour (target: at most 0.5), with the load.
# GAME_WRAPPER runs the game under a profiler (for example
# "heaptrack -o /tmp/game"); SAMPLE sets the seconds between samples
# (default 30). Figures only; the script fails only if it cannot measure.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-35}
warmup=${2:-5}
cpu=${3:-13}
sample=${SAMPLE:-30}
build=${BUILD_DIR:-build/default}
game=$(pwd)/$build/window/tipsun-tarpit
[ -x "$game" ] || { echo "keyplay.sh: $game is not built" >&2; exit 2; }

. tests/support/x_session.sh
fail_context=" (keyplay.sh)"
x_session_start 1024x768

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# shellcheck disable=SC2086
taskset -c "$cpu" ${GAME_WRAPPER:-} "$game" >"$work/game.log" 2>&1 &
wrapper_pid=$!
pids+=("$wrapper_pid")
wait_for at_least '^Tipsun T' 1 || fail "no window titled Tipsun Tärpit"
# The game itself: taskset becomes it, and a profiler starts it as its own
# descendant.
descends() {
    local pid=$1
    while [ "$pid" -gt 1 ]; do
        [ "$pid" = "$wrapper_pid" ] && return 0
        pid=$(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null || echo 1)
    done
    return 1
}
game_pid=
for pid in $(pgrep -f "^$game\$"); do
    if descends "$pid"; then game_pid=$pid; fi
done
[ -n "$game_pid" ] || fail "the game's process was not found"

# The presses, drawn from a fixed seed so that two runs press alike.
python3 - "$work/keys" <<'PY'
import random, sys
rng = random.Random(1)
weights = {"Return": 30, "1": 12, "2": 12, "3": 12, "space": 6, "Right": 6, "Down": 6,
           "Left": 3, "Up": 3, "t": 2, "r": 2, "k": 2, "e": 1, "ctrl+n": 1}
keys, w = zip(*weights.items())
with open(sys.argv[1], "w") as out:
    for _ in range(2000):
        out.write(" ".join(rng.choices(keys, w, k=40)) + "\n")
PY

presser() {
    while :; do
        while read -r line; do
            # shellcheck disable=SC2086
            taskset -c "$cpu" xdotool key --delay 50 $line 2>/dev/null || true
        done <"$work/keys"
    done
}
presser &
pids+=($!)

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
start=$EPOCHSECONDS
end=$((start + minutes * 60))
: >"$work/samples"
echo "Rapid play by keys on core $cpu for $minutes min, a sample every $sample s (load average $load_before):"
printf '%8s %10s\n' minutes "RSS MB"
while [ "$EPOCHSECONDS" -lt "$end" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after $(((EPOCHSECONDS - start) / 60)) min"
    now=$(rss)
    elapsed=$((EPOCHSECONDS - start))
    echo "$elapsed $now" >>"$work/samples"
    awk -v s="$elapsed" -v r="$now" 'BEGIN { printf "%8.1f %10.2f\n", s / 60, r / 1024 }'
    sleep "$sample"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work/samples" "$warmup" <<'PY'
import sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
after = [(s / 3600, r / 1024) for s, r in rows if s >= float(sys.argv[2]) * 60]
if len(after) < 3:
    sys.exit("keyplay.sh: too few samples after the warm-up")
n = len(after)
mx = sum(x for x, _ in after) / n
my = sum(y for _, y in after) / n
slope = sum((x - mx) * (y - my) for x, y in after) / sum((x - mx) ** 2 for x, _ in after)
print(f"after the first {sys.argv[2]} min: {after[0][1]:.2f} MB to {after[-1][1]:.2f} MB over "
      f"{(after[-1][0] - after[0][0]) * 60:.1f} min; slope {slope:.2f} MB an hour "
      f"(target: at most 0.5; printed, not checked)")
PY
echo "load average after the run: $load_after"
if [ -n "${GAME_WRAPPER:-}" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$wrapper_pid" 2>/dev/null || true
fi
