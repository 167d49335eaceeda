#!/usr/bin/env bash
# The rules' speed against the same rules before the failure guards (the
# timer's guard, the undo of a failed placement and of a failed payout):
# RulesOperations of tipsu-bench-rules, this build's against the same
# program built from this commit's tree with rules/Rules.h and Rules.cpp as
# they were before the guards, with the same compiler and flags. Only those
# two files differ: built whole, the older tree's own harness moved the
# figure by about 5 % on its own.
#
#   bench/rules_guards.sh [ROUNDS [CPU]]      (defaults 21 and 13)
#
# The two programs take turns on one pinned core, the order swapped every
# round; the figure is each round's ratio, with its median and quartiles.
# BEFORE_GUARDS=COMMIT compares with the rules of another commit instead.
# Figures only; the script fails only if it cannot build or measure.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-21}
cpu=${2:-13}
build=${BUILD_DIR:-build/default}
# fa4e57b is the last commit before the guards.
before=${BEFORE_GUARDS:-fa4e57b}
now=$build/bench/tipsu-bench-rules
[ -x "$now" ] || { echo "rules_guards.sh: $now is not built" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head=$(git rev-parse --short HEAD)
old=$build/bench/rules-before-guards
if [ ! -x "$old/bench/tipsu-bench-rules" ] || [ "$(cat "$old/commit" 2>/dev/null)" != "$head $before" ]; then
    echo "building tipsu-bench-rules of $head with the rules of $before in $old"
    rm -rf "$old"
    mkdir -p "$old/src"
    git archive HEAD | tar -x -C "$old/src"
    for file in rules/Rules.h rules/Rules.cpp; do git show "$before:$file" >"$old/src/$file"; done
    # The window's interface has since had each box's kind and seat added:
    # the older rules show theirs as a box asked for, which no self-played
    # move counts as a refusal.
    sed -i 's/window_\.ShowMessage(std::string(text));/window_.ShowMessage(std::string(text), MessageKind::Rules, -1);/' \
        "$old/src/rules/Rules.cpp"
    # The same hardening flags as this build, from this tree's own module.
    cmake -S "$old/src" -B "$old" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTIPSU_BUILD_WINDOW=OFF -DTIPSU_BUILD_TESTS=OFF \
        -DCMAKE_PROJECT_INCLUDE="$(pwd)/desktop/DebianBuildFlags.cmake" >"$work/configure.log" ||
        { cat "$work/configure.log" >&2; exit 1; }
    cmake --build "$old" --target tipsu-bench-rules -j 4 >"$work/build.log" ||
        { tail -n 30 "$work/build.log" >&2; exit 1; }
    echo "$head $before" >"$old/commit"
fi

rate() {
    taskset -c "$cpu" "$1" --benchmark_filter='^RulesOperations' --benchmark_min_time=0.5 \
        --benchmark_format=json 2>/dev/null |
        python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"] / 1e6)'
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$work/rounds"
for ((i = 0; i < rounds; ++i)); do
    if ((i % 2 == 0)); then n=$(rate "$now"); o=$(rate "$old/bench/tipsu-bench-rules")
    else o=$(rate "$old/bench/tipsu-bench-rules"); n=$(rate "$now"); fi
    echo "$n $o" >>"$work/rounds"
done

echo "Rules operations a second (RulesOperations), $rounds rounds on core $cpu, taking turns"
echo "(load average $load before the runs, $(cut -d' ' -f1-3 /proc/loadavg) after):"
python3 - "$work/rounds" "$before" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
def quartiles(values):
    values = sorted(values)
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]
now = quartiles([n for n, _ in rows])
old = quartiles([o for _, o in rows])
ratio = quartiles([n / o for n, o in rows])
print(f"  this build          {now[1]:6.2f} million/s (q1-q3 {now[0]:.2f}-{now[2]:.2f})")
print(f"  rules of {sys.argv[2]:<10} {old[1]:6.2f} million/s (q1-q3 {old[0]:.2f}-{old[2]:.2f})")
print(f"  ratio, round by round: median {ratio[1]:.3f}, q1-q3 {ratio[0]:.3f}-{ratio[2]:.3f}"
      f" (target: at least 1.00; printed, not checked)")
PY
