#!/usr/bin/env bash
# The long runs of the allocation-failure injector in the real game, in each
# of its modes (operator new through the new-handler, operator new throwing
# without it, malloc, calloc and realloc returning null): every allocation
# of each box kind, of a pass and of the timer restart, then random runs
# armed at a random moment of random play, and as many that fail the first
# allocation of a random box at a random moment, each in a private Xvfb with
# openbox. Prints, for each mode, the count of each outcome per kind of run,
# every run that crashed, froze, ended unexpectedly or left the screen out of
# step with the rules, and every crash or hang inside Qt or libxcb with its
# backtrace. Fails if any mode had a run of the first kind.
#
#   bench/failures.sh [RANDOM_RUNS [SWEEP_MAX]]      (defaults 300 and 250)
#   MODES="new malloc" bench/failures.sh ...          (default: all three)
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-300}
sweep=${2:-250}
build=${BUILD_DIR:-build/default}
game=$build/window/tipsun-tarpit
inject=$build/tests/failinject/libtipsu-failinject.so
for file in "$game" "$inject"; do
    [ -e "$file" ] || { echo "failures.sh: $file is not built" >&2; exit 2; }
done
status=0
for mode in ${MODES:-new throw malloc}; do
    echo "== mode $mode"
    tests/failinject/failure_runs.py --game "$game" --inject "$inject" --mode "$mode" \
        --sweep --sweep-max "$sweep" --random "$runs" --random-box "$runs" || status=1
done
exit $status
