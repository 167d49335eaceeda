#!/usr/bin/env bash
# Starts the built game in a real X server with a window manager and reads
# what a desktop reads from its window: the class, which must be plain ASCII
# and the one the menu entry's StartupWMClass names, while the title stays
# the game's; and the icon, at every size of the icon theme.
#   window_test.sh GAME ENTRY ICON_CHECK WINDOW_ICON THEME_ICON_DIR SIZE...
set -euo pipefail

game=$1
entry=$2
icon_check=$3
window_icon=$4
theme_dir=$5
shift 5
# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"

x_session_start 1024x768
"$game" </dev/null >"$work/game.log" 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Tipsun T' || { cat "$work/game.log" >&2; fail "no game window"; }
window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "the menu entry names no StartupWMClass"
class=$(xprop -id "$window" -notype WM_CLASS)
[ "$class" = "WM_CLASS = \"$wanted\", \"$wanted\"" ] ||
    fail "the window's $class, not \"$wanted\", \"$wanted\" as the menu entry's StartupWMClass"
LC_ALL=C grep -q '[^ -~]' <<<"$class" && fail "the window class is not plain ASCII: $class"
title=$(xprop -id "$window" -notype _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME = "Tipsun Tärpit"' ] || fail "the window's title: $title"
echo "ok: the window's class is \"$wanted\", as the menu entry says, and its title Tipsun Tärpit"

# Without -len xprop cuts a long property short.
xprop -id "$window" -len 100000000 -notype 32c _NET_WM_ICON >"$work/icon.txt"
"$icon_check" "$work/icon.txt" "$window_icon" "$theme_dir" "$@"
