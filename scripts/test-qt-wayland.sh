#!/usr/bin/env bash
# On a Wayland desktop with XWayland beside it (a headless Weston here), and with Qt's
# Wayland plugin installed, the program runs as an X client, so that its taskbar text
# follows the rate as on X11.
# Usage: scripts/test-qt-wayland.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
program=$build/trelvane
. scripts/lib/xsession.sh
. scripts/lib/program.sh
. scripts/lib/checks.sh
finish() {
    report qt-wayland
    exit
}

weston_pid=
work=$(mktemp -d /tmp/trelvane-wayland.XXXXXX)
cleanup() {
    program_stop
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ ! -x "$program" ]; then
    check "the program is built" false
    finish
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
check "Qt's Wayland plugin is installed" test -e "$plugins/platforms/libqwayland-generic.so"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=trelvane-$$
weston --backend=headless-backend.so --use-pixman --xwayland --idle-time=0 \
    --socket="$socket" >"$work/weston.txt" 2>&1 &
weston_pid=$!
# Weston takes the first free X display and says which.
x_wait 20 grep -q 'xserver listening on display :' "$work/weston.txt"
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.txt")
check "Weston starts with XWayland ($display)" \
    sh -c "[ -S '$XDG_RUNTIME_DIR/$socket' ] && [ -n '$display' ]"
[ -n "$display" ] || { cat "$work/weston.txt" >&2; finish; }
export WAYLAND_DISPLAY=$socket DISPLAY=$display
unset QT_QPA_PLATFORM

program_start "$program" 2>"$work/stderr.txt"
program_window 30 '^Trelvane$'
window=$WINDOW
check "the program's window is an X window" test -n "$window"
[ -n "$window" ] || { cat "$work/stderr.txt" >&2; finish; }

# Both icon names, the newer and the ICCCM one, as "new|old".
icon_names() {
    echo "$(window_property "$window" _NET_WM_ICON_NAME)|$(window_property "$window" WM_ICON_NAME)"
}
wait_icon_names() { # seconds text
    local deadline=$((SECONDS + $1)) names
    until names=$(icon_names) && [ "$names" = "$2|$2" ]; do
        if [ $SECONDS -ge $deadline ]; then
            echo "the icon names read \"$names\", not \"$2\"" >&2
            return 1
        fi
        sleep 0.05
    done
}
check "the icon name starts as Trelvane" wait_icon_names 10 Trelvane

# Weston's window manager takes no activation requests, so the keys go to the window itself.
file=$work/download.iso
truncate -s 512 "$file"
timeout 20 xdotool type --window "$window" --delay 5 "$file" 2>/dev/null
check "the icon name follows the rate: 0 b/s" wait_icon_names 10 "0 b/s"
truncate -s 2048 "$file"
check "... 1.5 kB/s" wait_icon_names 5 "1.5 kB/s"
check "... 0 b/s again" wait_icon_names 5 "0 b/s"
finish
