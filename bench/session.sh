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

# The private X server the real-window tests use too.
. tests/support/x_session.sh
fail_context=" (session.sh)"
x_session_start 1024x768
unset QT_QPA_PLATFORM

"$session" --boxes "$boxes" --games "$games"
