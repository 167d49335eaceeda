# Sourced by the real-window scripts that look at the game's windows and
# boxes under a window manager; needs $scale.

# A length of the layout in screen pixels.
px() { awk -v a="$1" -v s="$scale" 'BEGIN { printf "%d", a * s + 0.5 }'; }

# Sets left, top, width, height: a window's client area on the screen.
client_of() {
    local info
    info=$(xwininfo -id "$1")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Sets fl, fr, ft, fb: the frame's borders and caption around a window.
extents_of() {
    read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
}

# The one visible window with the title that is transient for another.
box_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        if xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id'; then echo "$id"; return 0; fi
    done
    return 1
}
