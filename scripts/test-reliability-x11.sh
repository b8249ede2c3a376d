#!/usr/bin/env bash
# The real Linux program on a real X server against hostile paths and a file system that
# changes under it, then a soak: the program must keep ticking with the figures its rules
# give, never block, never crash, and keep its memory and descriptors flat.
# Usage: scripts/test-reliability-x11.sh [build folder] [soak seconds, 60 by default]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
soak_seconds=${2:-60}
program=$(realpath "$build/trelvane")
. scripts/lib/xsession.sh
. scripts/lib/program.sh

. scripts/lib/checks.sh
finish() {
    report reliability-x11
    exit
}

changer_pid=
work=$(mktemp -d /tmp/trelvane-reliability.XXXXXX)
cleanup() {
    if [ -n "$changer_pid" ]; then
        kill "$changer_pid" 2>/dev/null
        wait "$changer_pid" 2>/dev/null
    fi
    program_stop
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT

x_start || { check "Xvfb and openbox start" false; finish; }
# Started in a folder of its own, so that a bare "?" has known entries to match.
mkdir "$work/cwd"
program_start sh -c 'cd "$1" && exec "$2"' sh "$work/cwd" "$program"
program_window 20 '^Trelvane$'
window=$WINDOW
check "the window is mapped" test -n "$window"
[ -n "$window" ] || finish

title() { window_property "$window" _NET_WM_ICON_NAME; }
wait_title() { # seconds text
    wait_property "$window" _NET_WM_ICON_NAME "$1" "$2" 2>/dev/null
}
type_path() {
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a BackSpace
    timeout 60 xdotool type --delay 1 -- "$1"
}

good=$work/good.bin
# A live, seeded tick on a real file: 6 kB, just grown by 2 kB.
# A missing file first, so that the first sample of the good one is not mistaken.
live_on_good_file() {
    type_path "$work/missing"
    wait_title 6 Trelvane || return 1
    truncate -s 4096 "$good"
    type_path "$good"
    wait_title 6 "0 b/s" && truncate -s 6144 "$good" && wait_title 4 "2 kB/s"
}
hostile() { # description path expected-title
    check "live before: $1" live_on_good_file
    # Another path starts afresh, so a path that names a file shows "0 b/s": through a
    # missing one first, that text can only come from the new path.
    if [ "$3" != Trelvane ]; then
        type_path "$work/missing"
        check "reset before: $1" wait_title 6 Trelvane
    fi
    type_path "$2"
    check "$1 gives \"$3\"" wait_title 6 "$3"
    check "still running after: $1" kill -0 "$APP_PID"
}

mkfifo "$work/fifo"
mkdir "$work/folder"
ln -s loop2 "$work/loop1"
ln -s loop1 "$work/loop2"
ln -s "$work/nowhere" "$work/dangling"
touch "$work/m1"

hostile "a path of 5000 characters" "$(printf 'a%.0s' $(seq 5000))" Trelvane
hostile "a wildcard in a folder name" "$work/*/x" Trelvane
hostile "a lone question mark (matches a folder first)" "?" Trelvane
hostile "a symlink loop" "$work/loop1" Trelvane
hostile "a dangling link" "$work/dangling" Trelvane
hostile "a folder" "$work/folder" Trelvane
# Measured from their entries, never opened: each is a file that records no size.
hostile "a FIFO with no writer" "$work/fifo" "0 b/s"
hostile "the zero device" /dev/zero "0 b/s"
hostile "a file of the proc file system" /proc/self/status "0 b/s"

check "live before the file is replaced by a folder" live_on_good_file
rm "$good" && mkdir "$good"
check "a file replaced by a folder resets" wait_title 4 Trelvane
rmdir "$good"
truncate -s 100 "$good"
check "... and the file back seeds afresh" wait_title 4 "0 b/s"

check "live before the file is truncated" live_on_good_file
truncate -s 9216 "$good"
check "growing: 3 kB/s" wait_title 4 "3 kB/s"
truncate -s 0 "$good"
check "truncated while it grows: 9 kB/s" wait_title 4 "9 kB/s"

# The soak: the file grows, is cut and vanishes now and then while the program watches it.
live_on_good_file
(
    while true; do
        for step in $(seq 1 40); do
            head -c 65536 /dev/zero >>"$good"
            sleep 0.25
        done
        truncate -s 0 "$good"
        sleep 1
        rm -f "$good"
        sleep 1.5
        truncate -s 10 "$good"
    done
) &
changer_pid=$!
samples=()
titles=$work/titles
: >"$titles"
deadline=$((SECONDS + soak_seconds))
while [ $SECONDS -lt $deadline ] && kill -0 "$APP_PID" 2>/dev/null; do
    fds=$(ls "/proc/$APP_PID/fd" | wc -l)
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status")
    samples+=("$fds:$rss")
    for i in $(seq 1 10); do
        title >>"$titles"
        sleep 0.5
    done
done
kill "$changer_pid" 2>/dev/null
wait "$changer_pid" 2>/dev/null
changer_pid=
check "the program survives the soak" kill -0 "$APP_PID"
fd_values=$(printf '%s\n' "${samples[@]}" | cut -d: -f1 | sort -n | uniq)
first_rss=$(printf '%s\n' "${samples[@]}" | sed -n '2p' | cut -d: -f2)
last_rss=$(printf '%s\n' "${samples[@]}" | tail -n 1 | cut -d: -f2)
max_rss=$(printf '%s\n' "${samples[@]}" | cut -d: -f2 | sort -n | tail -n 1)
distinct=$(sort -u "$titles" | wc -l)
echo "soak: ${soak_seconds}s, ${#samples[@]} samples, descriptors $(echo $fd_values)," \
    "RSS ${first_rss} KiB after warm-up, ${last_rss} KiB at the end, ${max_rss} KiB at most," \
    "$distinct distinct taskbar texts"
check "descriptors stay flat" test "$(echo "$fd_values" | wc -l)" -eq 1
check "memory stays flat (under 2 MiB of growth)" test "$((last_rss - first_rss))" -lt 2048
check "the taskbar text kept changing" test "$distinct" -ge 4
check "the vanished file reset the figures" grep -qx Trelvane "$titles"

check "the program ends when its window is closed" program_close "$window" 10
check "... with exit code 0" test "$APP_CODE" = 0
finish
