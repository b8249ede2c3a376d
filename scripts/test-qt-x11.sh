#!/usr/bin/env bash
# End to end on a real X server: starts Xvfb and openbox, runs the built program at 96 dpi,
# at twice the default text size and at 192 dpi, the last time with a path on its command
# line, grows and shrinks the file between ticks and reads the taskbar text after each tick,
# minimises, restores and closes the window through the window manager; then pastes X11's
# selection into the path box with a middle click.
# Usage: scripts/test-qt-x11.sh [build folder] [--update-screenshot]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
update_screenshot=false
[ "${2:-}" != --update-screenshot ] || update_screenshot=true
program=$build/trelvane
. scripts/lib/xsession.sh
. scripts/lib/program.sh
. scripts/lib/pixels.sh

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
set_dpi() {
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
}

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

# Starts the program with the given arguments and finds its window.
start_program() {
    program_start "$program" "$@" 2>"$work/stderr.txt"
    program_window 20 '^Trelvane$'
    window=$WINDOW
    check "a window titled Trelvane is mapped" test -n "$window"
    [ -n "$window" ] || finish
}
# Closes the window through the window manager; the program must end with exit code 0.
close_program() {
    if program_close "$window" 10; then
        check "closed, the program ends with exit code 0" test "$APP_CODE" -eq 0
    else
        check "the program ends when its window is closed" false
    fi
}

# The ink of the W x H rectangle at X,Y of picture $1, trimmed of the background, as
# "width height"; the cropped picture is kept in $2.
ink_of() { # picture crop x y w h
    convert "$1" -crop "$5x$6+$3+$4" +repage "$2" &&
        convert "$2" -trim -format '%w %h\n' info:
}
near() { # value wanted tolerance
    [ "$1" -ge $(($2 - $3)) ] && [ "$1" -le $(($2 + $3)) ]
}

# The window manager tells the frame's size only once the window is mapped; the program
# centres the window again then, so the centred place may come a moment after the map.
# The program places the window in its own pixels, each N x N device pixels at scale N, so
# it may lie up to N - 1 device pixels off.
centred() { # N
    local left right top bottom screen_w screen_h dx dy
    read -r x y width height < <(client_geometry)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    read -r screen_w screen_h < <(xdpyinfo |
        sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
    placed="$((x - ${left:-0})),$((y - ${top:-0}))"
    wanted="$(((screen_w - width - ${left:-0} - ${right:-0}) / 2)),$(((screen_h - height - ${top:-0} - ${bottom:-0}) / 2))"
    dx=$((x - ${left:-0} - (screen_w - width - ${left:-0} - ${right:-0}) / 2))
    dy=$((y - ${top:-0} - (screen_h - height - ${top:-0} - ${bottom:-0}) / 2))
    [ -n "${left:-}" ] && [ "${dx#-}" -lt "$1" ] && [ "${dy#-}" -lt "$1" ]
}
wait_centred() { # N
    local deadline=$((SECONDS + 10))
    until centred "$1"; do
        if [ $SECONDS -ge $deadline ]; then
            echo "frame at $placed, centred would be $wanted" >&2
            return 1
        fi
        sleep 0.05
    done
}
# At the usual density the design's pixels are the screen's.
set_dpi 96
start_program
read -r x y width height < <(client_geometry)
check "at 96 dpi its client area is 242 x 122" test "$width x $height" = "242 x 122"
check "at 96 dpi it is centred on the screen" wait_centred 1
import -window "$window" "$work/96.png"
check "at 96 dpi the gauge outline is a one-pixel black line" \
    test "$(frame_of "$work/96.png" 204 80 23 12 1)" = black
read -r ink_w ink_h < <(ink_of "$work/96.png" "$work/peak-96.png" 8 80 50 13)
close_program

# At twice the default text size (KDE's general font at 20 pt, which Qt's own KDE theme
# reads) the design is drawn at twice the size too, on a screen of the usual density.
mkdir -p "$work/kde"
printf '[General]\nfont=Noto Sans,20,-1,5,50,0,0,0,0,0\n' >"$work/kde/kdeglobals"
growing=$work/growing.bin
truncate -s 1024 "$growing"
XDG_CONFIG_HOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_program "$growing"
read -r x y width height < <(client_geometry)
check "at a 20 pt desktop font its client area is 484 x 244" test "$width x $height" = "484 x 244"
import -window "$window" "$work/text-200.png"
check "at a 20 pt desktop font the gauge outline is a crisp two-pixel black line" \
    test "$(frame_of "$work/text-200.png" 408 160 46 24 2)" = black
wait_window_property _NET_WM_ICON_NAME 10 "0 b/s"
truncate -s 2560 "$growing"
check "at a 20 pt desktop font the window follows a growing file" \
    wait_window_property _NET_WM_ICON_NAME 5 "1.5 kB/s"
if $update_screenshot || [ ! -e docs/linux-text-200.png ]; then
    import -window "$window" -frame docs/linux-text-200.png
fi
close_program

# At twice the density every design pixel is a 2 x 2 block and the text is drawn from the
# font at 22 pixels, not stretched.
set_dpi 192
# Qt takes its own -display; the path is in the box, as if typed, from the start. The file
# comes only after the first checks, so that the taskbar text can be seen to start empty.
file=$work/download.iso
start_program -display "$DISPLAY" "$file"
read -r x y width height < <(client_geometry)
check "at 192 dpi its client area is 484 x 244" test "$width x $height" = "484 x 244"
import -window "$window" "$work/192.png"
check "at 192 dpi the gauge outline is a crisp two-pixel black line" \
    test "$(frame_of "$work/192.png" 408 160 46 24 2)" = black
read -r ink2_w ink2_h < <(ink_of "$work/192.png" "$work/peak-192.png" 16 160 100 26)
check "at 192 dpi \"Max peak:\" is twice as wide ($ink_w -> $ink2_w) and high ($ink_h -> $ink2_h)" \
    sh -c "[ -n '$ink_w' ] && [ $ink2_w -ge $((2 * ${ink_w:-0} - 3)) ] &&
        [ $ink2_w -le $((2 * ${ink_w:-0} + 3)) ] && [ $ink2_h -ge $((2 * ${ink_h:-0} - 2)) ] &&
        [ $ink2_h -le $((2 * ${ink_h:-0} + 2)) ]"
convert "$work/peak-96.png" -scale 200% "$work/peak-stretched.png"
stretched=$(compare -metric AE "$work/peak-192.png" "$work/peak-stretched.png" null: 2>&1)
check "... drawn from the font, not a stretched picture ($stretched pixels differ)" \
    test "${stretched%% *}" -gt 100 2>/dev/null
check "it is centred on the screen, to within one of its own pixels" wait_centred 2
check "it cannot be maximised" \
    sh -c "! xprop -id $window _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
check "it cannot be resized" sh -c "xprop -id $window WM_NORMAL_HINTS |
    grep -q 'minimum size: 484 by 244' && xprop -id $window WM_NORMAL_HINTS |
    grep -q 'maximum size: 484 by 244'"
# Each picture of _NET_WM_ICON as "WxH crisp" or "WxH blurred": crisp when every pixel is
# clear or opaque and one of the 16 colours the icon is drawn in.
icon_pictures() {
    xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | awk -F', ' '
        BEGIN { split("0 8388608 32768 8421376 128 8388736 32896 12632256 8421504 16711680 " \
                      "65280 16776960 255 16711935 65535 16777215", c, " ")
                for (i in c) palette[c[i]] = 1 }
        { sub(/^[^=]*= /, ""); n = split($0, v, ", ")
          for (i = 1; i + 1 <= n; i += 2 + w * h) {
              w = v[i]; h = v[i + 1]; crisp = "crisp"
              for (j = i + 2; j < i + 2 + w * h; j++) {
                  a = int(v[j] / 16777216); rgb = v[j] % 16777216
                  if (a != 0 && (a != 255 || !(rgb in palette))) crisp = "blurred"
              }
              printf "%sx%s %s\n", w, h, crisp
          } }'
}
# The large sizes, which docks draw, come once the window is on screen.
every_size="16x16 crisp 22x22 crisp 24x24 crisp 32x32 crisp 48x48 crisp 64x64 crisp 128x128 crisp 256x256 crisp "
icon_complete() { test "$(icon_pictures | tr '\n' ' ')" = "$every_size"; }
x_wait 5 icon_complete
pictures=$(icon_pictures | tr '\n' ' ')
check "its icon comes to hold every size as drawn, the 32 and 64 for this density among them ($pictures)" \
    test "$pictures" = "$every_size"
check "the taskbar text starts as Trelvane" wait_window_property _NET_WM_ICON_NAME 5 Trelvane
check "... in the ICCCM icon name too" wait_window_property WM_ICON_NAME 5 Trelvane

# The five ticks: each rate is read back as the taskbar text before the file changes again.
truncate -s 512 "$file"
check "tick 1: 0 b/s, the file from the command line" \
    wait_window_property _NET_WM_ICON_NAME 10 "0 b/s"
truncate -s 2048 "$file"
check "tick 2: 1.5 kB/s" wait_window_property _NET_WM_ICON_NAME 5 "1.5 kB/s"
check "... in the ICCCM icon name too" wait_window_property WM_ICON_NAME 2 "1.5 kB/s"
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
check "... and the ICCCM icon name" test "$(property WM_ICON_NAME)" = "2 kB/s"
timeout 10 xdotool windowactivate "$window" >/dev/null 2>&1
check "the window restores" wait_state Normal
check "restored, its title is Trelvane again" wait_window_property _NET_WM_NAME 5 Trelvane

# A growing file for the picture.
truncate -s 3584 "$file"
wait_window_property _NET_WM_ICON_NAME 5 "1.5 kB/s"
shot=$build/screenshot.png
check "a screenshot is taken" import -window "$window" -frame "$shot"
if $update_screenshot || [ ! -e docs/linux-192dpi.png ]; then
    mkdir -p docs
    cp "$shot" docs/linux-192dpi.png
fi

# Closed through the window manager, the program ends with exit code 0.
close_program

# Only X11 has a selection to paste; the path box's suite runs its middle-click row here.
paste_log=$work/paste.txt
QT_QPA_PLATFORM=xcb timeout 120 "$build/trelvane_qt_edit_tests" \
    everyPasteDropsTrailingLineBreaks:middle_click_selection >"$paste_log" 2>&1
paste_status=$?
check "a middle click pastes the selection without its line break" \
    sh -c "[ $paste_status -eq 0 ] && grep -q '^PASS .*middle_click_selection' '$paste_log'"
[ "$paste_status" -eq 0 ] || cat "$paste_log" >&2
finish
