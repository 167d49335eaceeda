#!/usr/bin/env bash
# The long runs of the allocation-failure injector in the real game: every
# allocation of each box kind, of a pass and of the timer restart, then
# random runs armed at a random moment of random play, and as many that fail
# the first allocation of a random box at a random moment, each in a private
# Xvfb with openbox. Prints the count of each outcome per kind of run and
# every run that crashed, froze, ended unexpectedly or left the screen out
# of step with the rules.
#
#   bench/failures.sh [RANDOM_RUNS [SWEEP_MAX]]      (defaults 300 and 250)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-300}
sweep=${2:-250}
build=${BUILD_DIR:-build/default}
game=$build/window/tipsun-tarpit
inject=$build/tests/failinject/libtipsu-failinject.so
for file in "$game" "$inject"; do
    [ -e "$file" ] || { echo "failures.sh: $file is not built" >&2; exit 2; }
done
exec tests/failinject/failure_runs.py --game "$game" --inject "$inject" \
    --sweep --sweep-max "$sweep" --random "$runs" --random-box "$runs"
