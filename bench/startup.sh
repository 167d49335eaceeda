#!/usr/bin/env bash
# Start-up, memory and idle cost of the game against three yardsticks: a
# minimal Qt window, the same window with one line of text, and a window with
# the game's controls and fonts but no game, a plain Qt Widgets window with
# none of the game's code (tipsu-controls-window).
#
#   bench/startup.sh [RUNS [IDLE_SECONDS [CPU [PROBE_CPU]]]]   (defaults 21, 30, 13 and 14)
#
# BEFORE=PROGRAM also starts an older build of the game in the same turns
# and gives this game against it, round by round: on a loaded machine a
# change shows there before it shows against the yardsticks.
#
# Every program runs pinned to core CPU; the probe and the X server share
# PROBE_CPU, so that the polling takes nothing from the program measured.
# In a private Xvfb with no window manager, each program is started RUNS
# times, the programs taking turns, after two discarded warm-up starts each.
# tipsu-startup-probe times every start from the fork to the mapped window and
# to the first painted frame, read off the screen, reads the processor time
# the program has used by then, and keeps it one second longer before taking
# its peak resident set. Then the game and the
# minimal window idle side by side for IDLE_SECONDS while the probe reads
# their processor time. Against the controls window the wall time to the
# paint, the processor time and the peak memory are also given round by
# round, with their quartiles and targets (printed, not checked). Figures
# only; the script fails only if it cannot measure.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
idle=${2:-30}
cpu=${3:-13}
probe_cpu=${4:-14}
build=${BUILD_DIR:-build/default}
probe=$build/bench/tipsu-startup-probe
game=$build/window/tipsun-tarpit
minimal=$build/bench/tipsu-minimal-window
controls=$build/bench/tipsu-controls-window
before=${BEFORE:-}
for program in "$probe" "$game" "$minimal" "$controls" ${before:+"$before"}; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
done

# The private X server the real-window tests use too, here with no window
# manager; KEEP_DIR=dir keeps every probe line and the programs' messages.
. tests/support/x_session.sh
fail_context=" (startup.sh)"
x_server_start 1024x768
taskset -pc "$probe_cpu" "${pids[-1]}" >/dev/null

# Client-area spots that the first frame paints: the window's background, the
# first table pile's card face and, for the game, the card in the human's hand.
game_spots=(--expect 110,20,c0c0c0 --expect 147,179,fff8d0 --expect 330,338,fff8d0)
minimal_spots=(--expect 110,20,efefef --expect 147,179,fff8d0)
controls_spots=(--expect 110,20,c0c0c0 --expect 147,179,fff8d0)

start() {
    local pin=(taskset -c "$cpu")
    case $1 in
        game) taskset -c "$probe_cpu" "$probe" "${game_spots[@]}" -- "${pin[@]}" "$game" ;;
        minimal) taskset -c "$probe_cpu" "$probe" "${minimal_spots[@]}" -- "${pin[@]}" "$minimal" ;;
        text) taskset -c "$probe_cpu" "$probe" "${minimal_spots[@]}" -- "${pin[@]}" "$minimal" --text ;;
        controls) taskset -c "$probe_cpu" "$probe" "${controls_spots[@]}" -- "${pin[@]}" "$controls" ;;
        before) taskset -c "$probe_cpu" "$probe" "${game_spots[@]}" -- "${pin[@]}" "$before" ;;
    esac
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
names=(game minimal text controls)
[ -z "$before" ] || names+=(before)
for name in "${names[@]}"; do start "$name" >/dev/null; start "$name" >/dev/null; done 2>"$work/programs.log"
for ((i = 0; i < runs; ++i)); do
    # Rotate the order so that no program always follows the same one.
    for ((j = 0; j < ${#names[@]}; ++j)); do
        name=${names[(i + j) % ${#names[@]}]}
        start "$name" >>"$work/$name.txt"
    done
done 2>>"$work/programs.log"

"$probe" --idle "$idle" "${game_spots[@]}" -- "$game" >"$work/game-idle.txt" 2>>"$work/programs.log" &
idle_game=$!
"$probe" --idle "$idle" "${minimal_spots[@]}" -- "$minimal" >"$work/minimal-idle.txt" 2>>"$work/programs.log" &
idle_minimal=$!
wait "$idle_game" "$idle_minimal"

field() { sed -n "s/.*\\b$2=\\([0-9.]*\\).*/\\1/p" "$1"; }
# A quantile (0.5: the median) of one key=value field over a file of probe
# lines, interpolated between the two nearest runs.
quantile() {
    field "$1" "$2" | sort -g | awk -v q="$3" '{ v[NR] = $1 } END {
        p = 1 + q * (NR - 1); i = int(p); f = p - i
        printf "%.2f", (i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[i] }'
}
median() { quantile "$1" "$2" 0.5; }

declare -A map paint cpu rss spread
for name in "${names[@]}"; do
    map[$name]=$(median "$work/$name.txt" map_ms)
    paint[$name]=$(median "$work/$name.txt" paint_ms)
    cpu[$name]=$(median "$work/$name.txt" cpu_ms)
    rss[$name]=$(median "$work/$name.txt" maxrss_kb)
    spread[$name]="$(quantile "$work/$name.txt" paint_ms 0.25)-$(quantile "$work/$name.txt" paint_ms 0.75)"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
percent() { awk -v ms="$1" -v s="$idle" 'BEGIN { printf "%.4f", ms / (s * 1000) * 100 }'; }

echo "Start-up: $runs starts of each program, interleaved, medians (Xvfb, no window manager;"
echo "load average $load before the runs)"
echo
printf '| %-32s | %9s | %9s | %-15s | %12s | %9s |\n' \
    "" "mapped" "painted" "painted, q1-q3" "CPU to paint" "peak RSS"
printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..34})" "-----------" "-----------" \
    "-----------------" "--------------" "-----------"
for yardstick in minimal text controls; do
    case $yardstick in
        minimal) label="game / minimal window" ;;
        text) label="game / minimal window with text" ;;
        controls) label="game / controls and fonts" ;;
    esac
    printf '| %-32s | %8sx | %8sx | %-15s | %11sx | %8sx |\n' "$label" \
        "$(ratio "${map[game]}" "${map[$yardstick]}")" "$(ratio "${paint[game]}" "${paint[$yardstick]}")" "" \
        "$(ratio "${cpu[game]}" "${cpu[$yardstick]}")" "$(ratio "${rss[game]}" "${rss[$yardstick]}")"
done
for name in "${names[@]}"; do
    case $name in
        game) label="game" ;;
        minimal) label="minimal window" ;;
        text) label="minimal window with text" ;;
        controls) label="controls and fonts, no game" ;;
        before) label="older build of the game" ;;
    esac
    printf '| %-32s | %6s ms | %6s ms | %-15s | %9s ms | %6s MB |\n' "$label" "${map[$name]}" \
        "${paint[$name]}" "${spread[$name]} ms" "${cpu[$name]}" \
        "$(awk -v kb="${rss[$name]}" 'BEGIN { printf "%.1f", kb / 1024 }')"
done
echo
echo "The game against the controls and fonts window, round by round (each ratio"
echo "within one round, which the machine's load moves for both alike):"
python3 bench/ratios.py paint_ms ms "<=1.05" game "$work/game.txt" "controls window" "$work/controls.txt"
python3 bench/ratios.py rusage_cpu_ms ms "<=1.05" game "$work/game.txt" "controls window" "$work/controls.txt"
python3 bench/ratios.py cpu_ms ms "<=1.05" game "$work/game.txt" "controls window" "$work/controls.txt"
python3 bench/ratios.py paint_hwm_kb kB "<=1.03" game "$work/game.txt" "controls window" "$work/controls.txt"
python3 bench/ratios.py maxrss_kb kB "<=1.03" game "$work/game.txt" "controls window" "$work/controls.txt"
if [ -n "$before" ]; then
    echo "The game against the older build ($before), round by round:"
    for spec in "paint_ms ms" "rusage_cpu_ms ms" "cpu_ms ms" "paint_hwm_kb kB" "maxrss_kb kB"; do
        set -- $spec
        python3 bench/ratios.py "$1" "$2" "<=1.00" game "$work/game.txt" "older build" "$work/before.txt"
    done
fi
echo "(rusage_cpu_ms: user and system time from rusage, until one second after the"
echo "paint; cpu_ms: the process's processor clock at the paint; paint_hwm_kb: the peak"
echo "resident set at the paint; maxrss_kb: the peak until one second after it)"
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Idle for $idle s after start-up, processor time of all threads:"
echo
for pair in "game:$work/game-idle.txt" "minimal window:$work/minimal-idle.txt"; do
    label=${pair%%:*}
    file=${pair#*:}
    run=$(field "$file" idle_run_ms)
    ticks=$(field "$file" idle_ticks_ms)
    printf '  %-15s %8s ms = %s %% of one core (stat utime+stime: %s ms)\n' \
        "$label" "$run" "$(percent "$run")" "$ticks"
done
