#!/usr/bin/env bash
# End to end on a real X server: starts Xvfb and openbox, runs the built program, types a
# path, grows and shrinks a file between ticks and reads the taskbar text after each tick,
# minimises, restores and closes the window through the window manager.
# Usage: scripts/test-qt-x11.sh [build folder] [--update-screenshot]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
update_screenshot=false
[ "${2:-}" != --update-screenshot ] || update_screenshot=true
program=$build/trelvane
. scripts/lib/xsession.sh
. scripts/lib/program.sh

. scripts/lib/checks.sh
finish() {
    report qt-x11
    exit
}

work=$(mktemp -d /tmp/trelvane-x11.XXXXXX)
cleanup() {
    program_stop
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT

if [ ! -x "$program" ]; then
    echo "no program at $program" >&2
    check "the program is built" false
    finish
fi
x_start || { check "Xvfb and openbox start" false; finish; }
# Twice the usual pixel density: the window keeps its size in pixels all the same.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"

# Reads one text property of window $window, without the quotes.
property() { window_property "$window" "$1"; }
# Waits up to $2 seconds until property $1 reads $3.
wait_window_property() { wait_property "$window" "$1" "$2" "$3"; }
wait_state() { # Iconic | Normal
    x_wait 10 sh -c "xprop -id $window WM_STATE | grep -q 'window state: $1'"
}
client_geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Arguments are ignored: were -platform honoured, no window would appear.
program_start "$program" -platform offscreen --no-such-option 2>"$work/stderr.txt"
program_window 20 '^Trelvane$'
window=$WINDOW
check "a window titled Trelvane is mapped" test -n "$window"
[ -n "$window" ] || finish

read -r x y width height < <(client_geometry)
check "its client area is 242 x 122, unscaled at 192 dpi" test "$width x $height" = "242 x 122"
# The window manager tells the frame's size only once the window is mapped; the program
# centres the window again then, so the centred place may come a moment after the map.
centred() {
    local left right top bottom screen_w screen_h
    read -r x y width height < <(client_geometry)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    read -r screen_w screen_h < <(xdpyinfo |
        sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
    placed="$((x - ${left:-0})),$((y - ${top:-0}))"
    wanted="$(((screen_w - width - ${left:-0} - ${right:-0}) / 2)),$(((screen_h - height - ${top:-0} - ${bottom:-0}) / 2))"
    [ -n "${left:-}" ] && [ "$placed" = "$wanted" ]
}
wait_centred() {
    local deadline=$((SECONDS + 10))
    until centred; do
        if [ $SECONDS -ge $deadline ]; then
            echo "frame at $placed, centred would be $wanted" >&2
            return 1
        fi
        sleep 0.05
    done
}
check "it is centred on the screen" wait_centred
check "it cannot be maximised" \
    sh -c "! xprop -id $window _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
check "it cannot be resized" sh -c "xprop -id $window WM_NORMAL_HINTS |
    grep -q 'minimum size: 242 by 122' && xprop -id $window WM_NORMAL_HINTS |
    grep -q 'maximum size: 242 by 122'"
check "its icon has 16 x 16 and 32 x 32 pictures" sh -c "xprop -id $window _NET_WM_ICON |
    grep -q 'Icon (16 x 16)' && xprop -id $window _NET_WM_ICON | grep -q 'Icon (32 x 32)'"
check "the taskbar text starts as Trelvane" wait_window_property _NET_WM_ICON_NAME 5 Trelvane

# The five ticks: each rate is read back as the taskbar text before the file changes again.
file=$work/download.iso
truncate -s 512 "$file"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
timeout 20 xdotool type --delay 5 "$file"
check "tick 1: 0 b/s" wait_window_property _NET_WM_ICON_NAME 10 "0 b/s"
truncate -s 2048 "$file"
check "tick 2: 1.5 kB/s" wait_window_property _NET_WM_ICON_NAME 5 "1.5 kB/s"
truncate -s 2560 "$file"
check "tick 3: 512 B/s" wait_window_property _NET_WM_ICON_NAME 5 "512 B/s"
check "tick 4: 0 b/s" wait_window_property _NET_WM_ICON_NAME 5 "0 b/s"
truncate -s 0 "$file"
check "tick 5: 2.5 kB/s" wait_window_property _NET_WM_ICON_NAME 5 "2.5 kB/s"
check "the window's own title stays Trelvane" test "$(property _NET_WM_NAME)" = Trelvane

# Minimised, the ticks go on and the title is the rate.
check "tick 6: 0 b/s" wait_window_property _NET_WM_ICON_NAME 5 "0 b/s"
xdotool windowminimize "$window"
check "the window minimises" wait_state Iconic
check "minimised, its title is the rate" wait_window_property _NET_WM_NAME 5 "0 b/s"
truncate -s 2048 "$file"
check "minimised, the next rate reaches the title" wait_window_property _NET_WM_NAME 5 "2 kB/s"
check "... and the taskbar text" test "$(property _NET_WM_ICON_NAME)" = "2 kB/s"
timeout 10 xdotool windowactivate "$window" >/dev/null 2>&1
check "the window restores" wait_state Normal
check "restored, its title is Trelvane again" wait_window_property _NET_WM_NAME 5 Trelvane

# A growing file for the picture.
truncate -s 3584 "$file"
wait_window_property _NET_WM_ICON_NAME 5 "1.5 kB/s"
shot=$build/screenshot.png
check "a screenshot is taken" import -window "$window" -frame "$shot"
if $update_screenshot || [ ! -e docs/screenshot.png ]; then
    mkdir -p docs
    cp "$shot" docs/screenshot.png
fi

# Closed through the window manager, the program ends with exit code 0.
if program_close "$window" 10; then
    check "closed, the program ends with exit code 0" test "$APP_CODE" -eq 0
else
    check "the program ends when its window is closed" false
fi
finish
