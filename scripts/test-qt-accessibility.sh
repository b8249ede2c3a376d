#!/usr/bin/env bash
# The program as a screen reader sees it: on a private D-Bus session with its own AT-SPI
# bus, each figure is labelled by its caption, the gauge is read as a progress bar named as
# on Windows, and the peak is reset through the peak label's press action, whose key is
# Ctrl+R, with no mouse.
# Usage: scripts/test-qt-accessibility.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
program=$build/trelvane
probe=tests/ui/qt/atspi_probe.py
. scripts/lib/xsession.sh
. scripts/lib/program.sh
. scripts/lib/dbus.sh
. scripts/lib/checks.sh
finish() {
    report qt-accessibility
    exit
}

probe_pid=
launcher_pid=
work=$(mktemp -d /tmp/trelvane-a11y.XXXXXX)
cleanup() {
    local pid
    program_stop
    for pid in $probe_pid $launcher_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    bus_stop
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT

if [ ! -x "$program" ]; then
    check "the program is built" false
    finish
fi
x_start || { check "Xvfb and openbox start" false; finish; }

# A session bus of our own; the AT-SPI bus launcher on it starts the accessibility bus and
# its registry, and stops them when it is stopped.
check "a private D-Bus session starts" bus_start "$work"
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || finish
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.txt" 2>&1 &
launcher_pid=$!
check "the AT-SPI bus starts" x_wait 20 dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress
# What a screen reader does when it starts: tell every program that assistance is on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

program_start "$program" 2>"$work/stderr.txt"
program_window 20 '^Trelvane$'
window=$WINDOW
check "a window titled Trelvane is mapped" test -n "$window"
[ -n "$window" ] || finish

wait_icon_name() { wait_property "$window" _NET_WM_ICON_NAME "$1" "$2"; }

# A peak of 2 kB/s, then half of it: the gauge reads 50 for one tick, then 0 again.
file=$work/growing.bin
truncate -s 0 "$file"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
timeout 20 xdotool type --delay 5 "$file"
check "the first tick sees the file" wait_icon_name 10 "0 b/s"
timeout 60 /usr/bin/python3 "$probe" gauge 50 >"$work/gauge.txt" 2>&1 &
probe_pid=$!
check "AT-SPI finds the gauge" x_wait 40 grep -q '^ready$' "$work/gauge.txt"
truncate -s 2048 "$file"
check "a peak of 2 kB/s" wait_icon_name 5 "2 kB/s"
truncate -s 3072 "$file"
check "then half of it" wait_icon_name 5 "1024 B/s"
wait "$probe_pid"
check "AT-SPI reads the gauge as a progress bar of 0..100 that reaches 100, then 50 ($(tr '\n' ' ' <"$work/gauge.txt"))" \
    test "$(grep -v ready "$work/gauge.txt" | tr '\n' ' ')" = "progress bar from 0 to 100 reads 0 100 50 "
timeout 60 /usr/bin/python3 "$probe" labels >"$work/labels.txt" 2>&1
# The figures of the last ticks: the size, a speed of that or the next tick, the peak.
for line in "^progress bar named Speed against peak$" "^text 'File:' labelled by File:" \
    "^label '3 kB' labelled by Size:$" "^label '[0-9]+ [bB]/s' labelled by Speed:$" \
    "^label '2 kB/s' labelled by Max peak:$"; do
    check "AT-SPI: $line" grep -qE -- "$line" "$work/labels.txt"
done
pressed=$(timeout 60 /usr/bin/python3 "$probe" press 2>&1)
check "AT-SPI resets the peak through the peak label's press action, key Ctrl+R ($pressed)" \
    test "$pressed" = "actions Press keys Ctrl+R | 2 kB/s -> 0"
finish
