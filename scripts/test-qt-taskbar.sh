#!/usr/bin/env bash
# The gauge on the dock or taskbar button: on a private D-Bus session, a listener records
# the launcher entry signals of the real program while a file grows, stops, is removed and
# comes back, and when the program ends.
# Usage: scripts/test-qt-taskbar.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
program=$build/trelvane
. scripts/lib/xsession.sh
. scripts/lib/program.sh
. scripts/lib/dbus.sh
. scripts/lib/checks.sh
finish() {
    report qt-taskbar
    exit
}

monitor_pid=
work=$(mktemp -d /tmp/trelvane-taskbar.XXXXXX)
cleanup() {
    program_stop
    if [ -n "$monitor_pid" ]; then
        kill "$monitor_pid" 2>/dev/null
        wait "$monitor_pid" 2>/dev/null
    fi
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

check "a private D-Bus session starts" bus_start "$work"
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || finish
dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'" \
    >"$work/monitor.txt" 2>&1 &
monitor_pid=$!
# The listener's first line is the bus telling it its name.
check "the listener is on the bus" x_wait 20 grep -q NameAcquired "$work/monitor.txt"

# One line a signal: object path, member, application URI, then the properties as sent.
signals() {
    awk '
        function flush() { if (record != "") print record; record = "" }
        /^signal / {
            flush()
            if ($0 !~ /interface=com.canonical.Unity.LauncherEntry/) { skip = 1; next }
            skip = 0
            match($0, /path=[^;]*/); path = substr($0, RSTART + 5, RLENGTH - 5)
            match($0, /member=[^ ]*/); record = path " " substr($0, RSTART + 7, RLENGTH - 7)
            next
        }
        skip { next }
        /^   string "application:/ { gsub(/^   string "|"$/, ""); record = record " " $0; next }
        /string "progress-visible"/ { key = "visible"; next }
        /string "progress"/ { key = "progress"; next }
        /variant/ { record = record " " key "=" $NF }
        END { flush() }
    ' "$work/monitor.txt"
}
count() { signals | wc -l; }
wait_count() { # seconds number
    local deadline=$((SECONDS + $1))
    until [ "$(count)" -ge "$2" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}
prefix="/io/github/trelvane/Trelvane Update application://io.github.trelvane.Trelvane.desktop"
signal_is() { # number text
    local got
    got=$(signals | sed -n "${1}p")
    [ "$got" = "$prefix $2" ] || { echo "signal $1 reads \"$got\", not \"$prefix $2\"" >&2; return 1; }
}

file=$work/growing.bin
truncate -s 0 "$file"
program_start "$program" "$file" 2>"$work/stderr.txt"
program_window 20 '^Trelvane$'
window=$WINDOW
check "a window titled Trelvane is mapped" test -n "$window"
[ -n "$window" ] || finish
wait_icon_name() { wait_property "$window" _NET_WM_ICON_NAME "$1" "$2"; }

check "the first tick sees the file" wait_icon_name 10 "0 b/s"
check "an empty bar comes with the first look" wait_count 5 1
check "  shown, at 0" signal_is 1 "progress=0 visible=true"
truncate -s 2048 "$file"
check "a peak of 2 kB/s" wait_icon_name 5 "2 kB/s"
check "  fills the bar" wait_count 5 2
check "  to 1" signal_is 2 "progress=1 visible=true"
truncate -s 5120 "$file"
check "a higher peak" wait_icon_name 5 "3 kB/s"
truncate -s 6656 "$file"
check "then half of it" wait_icon_name 5 "1.5 kB/s"
check "  fills half the bar" wait_count 5 3
check "  to 0.5, the full bar of the higher peak sent no second signal" \
    signal_is 3 "progress=0.5 visible=true"
check "the file stops growing" wait_icon_name 5 "0 b/s"
check "  and the bar empties" wait_count 5 4
check "  to 0" signal_is 4 "progress=0 visible=true"
sleep 3 # ticks with nothing to show: a signal would come within this time
check "no signal while nothing changes ($(count) in all)" test "$(count)" -eq 4
rm "$file"
check "the file is removed" wait_icon_name 5 "Trelvane"
check "  and the bar goes" wait_count 5 5
check "  from the button" signal_is 5 "visible=false"
truncate -s 100 "$file"
check "the file is back" wait_icon_name 5 "0 b/s"
check "  and the bar with it" wait_count 5 6
check "  empty" signal_is 6 "progress=0 visible=true"
check "the program ends when its window is closed" program_close "$window" 10
check "  with exit code 0" test "$APP_CODE" = 0
check "  and its last signal takes the bar away" wait_count 5 7
check "  for good" signal_is 7 "visible=false"
check "  and no other signal follows ($(count) in all)" test "$(count)" -eq 7
finish
