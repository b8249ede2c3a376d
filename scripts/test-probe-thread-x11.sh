#!/usr/bin/env bash
# The real Linux program on a real X server, reading its file off the window's thread:
# - a FUSE mount whose server is stopped (as a hung network share) holds only the reading
#   thread: the window goes on, and once the server answers, the growth made meanwhile
#   shows as one tick's change; closed while the read hangs, the program ends at once with
#   exit code 0;
# - on a mount whose attributes are cached for 5 s (as a network share caches them), a file
#   grown behind the mount shows its growth at the next tick, by a literal path and by a
#   pattern;
# - traced over all its threads, it looks at a literal path with one stat-family call a
#   tick and lists a pattern's folder once a tick, and never opens the file.
# Needs root for the mount. Usage: scripts/test-probe-thread-x11.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
program=$(realpath "$build/trelvane")
. scripts/lib/xsession.sh
. scripts/lib/checks.sh
. scripts/lib/program.sh

bindfs_pid=
work=$(mktemp -d /tmp/trelvane-probe-thread.XXXXXX)
cleanup() {
    [ -z "$bindfs_pid" ] || kill -CONT "$bindfs_pid" 2>/dev/null
    program_stop
    if [ -n "$bindfs_pid" ]; then
        fusermount -u -z "$work/mnt" 2>/dev/null
        fusermount -u -z "$work/cached" 2>/dev/null
        kill "$bindfs_pid" 2>/dev/null
        wait "$bindfs_pid" 2>/dev/null
    fi
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT
finish() {
    report probe-thread-x11
    exit
}

x_start || { check "Xvfb and openbox start" false; finish; }

wait_window() { program_window 30 '^Trelvane$'; }
title() { window_property "$WINDOW" _NET_WM_ICON_NAME; }
type_path() {
    timeout 10 xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a BackSpace
    timeout 60 xdotool type --delay 1 -- "$1"
}
# Closes the window through the window manager; the program must end within the time given,
# with exit code 0. Not in a subshell, which could not reap the program.
closes_with_exit_0() { # seconds
    program_close "$WINDOW" "$1" || return 1
    [ "$APP_CODE" -eq 0 ] || { echo "the program ended with exit code $APP_CODE" >&2; return 1; }
}
in_stat() { # pid: is one of its threads inside a stat-family call?
    local task
    for task in /proc/"$1"/task/*; do
        # x86_64: stat 4, lstat 6, newfstatat 262, statx 332.
        case $(cut -d' ' -f1 "$task/syscall" 2>/dev/null) in
        4 | 6 | 262 | 332) return 0 ;;
        esac
    done
    return 1
}
main_thread_free() { # pid: the window's thread waits for events, not for the file system
    ! case $(cut -d' ' -f1 /proc/"$1"/task/"$1"/syscall) in 4 | 6 | 262 | 332) true ;; *) false ;; esac
}
iconic() { xprop -id "$WINDOW" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
iconic_is() { if [ "$1" = yes ]; then iconic; else ! iconic; fi; }
window_name_is() { # yes|no name: iconic or not, and the window's name
    iconic_is "$1" && [ "$(xprop -id "$WINDOW" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]
}

# --- A share that stops answering.
mkdir "$work/src" "$work/mnt"
bindfs -f "$work/src" "$work/mnt" 2>"$work/bindfs.log" &
bindfs_pid=$!
check "bindfs mounts the share" x_wait 20 mountpoint -q "$work/mnt"
truncate -s 1000 "$work/src/share.log"
program_start "$program"
check "the window is mapped" wait_window
type_path "$work/mnt/share.log"
check "the file on the share is found" wait_property "$WINDOW" _NET_WM_ICON_NAME 10 "0 b/s"

kill -STOP "$bindfs_pid"
check "the read of the stopped share hangs" x_wait 10 in_stat "$APP_PID"
check "... in a thread other than the window's" main_thread_free "$APP_PID"
truncate -s 6120 "$work/src/share.log" # 5 kB more, behind the share's back
xdotool windowminimize "$WINDOW"
# The window's thread shows the rate as its caption while it is minimised: it is alive.
check "the window still handles its events" x_wait 10 window_name_is yes "0 b/s"
check "the figures stay as they are meanwhile" test "$(title)" = "0 b/s"
timeout 10 xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
check "... and the caption comes back when restored" x_wait 10 window_name_is no Trelvane
kill -CONT "$bindfs_pid"
check "once answered, the growth shows as one tick's change" wait_property "$WINDOW" _NET_WM_ICON_NAME 10 "5 kB/s"
check "... and the next tick shows no change" wait_property "$WINDOW" _NET_WM_ICON_NAME 10 "0 b/s"

kill -STOP "$bindfs_pid"
check "the read hangs again" x_wait 10 in_stat "$APP_PID"
check "closed while the read hangs, it ends at once with exit code 0" closes_with_exit_0 5
kill -CONT "$bindfs_pid"
fusermount -u -z "$work/mnt"
kill "$bindfs_pid" 2>/dev/null
wait "$bindfs_pid" 2>/dev/null
bindfs_pid=

# --- A share that answers from a cache of attributes: the look must ask past it.
mkdir "$work/cached"
bindfs -f -o attr_timeout=5,entry_timeout=5 "$work/src" "$work/cached" 2>"$work/bindfs.log" &
bindfs_pid=$!
check "bindfs mounts the caching share" x_wait 20 mountpoint -q "$work/cached"
truncate -s 1000 "$work/src/fresh.log"
now_ms() { date +%s%3N; }
shows_within() { # milliseconds text: the title reads text before the time is up
    local deadline=$(($(now_ms) + $1))
    until [ "$(title)" = "$2" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || { echo "the title reads \"$(title)\", not \"$2\"" >&2; return 1; }
        sleep 0.05
    done
}
# Grown by 1000 bytes once the rate is back at 0, four times: each growth must show at the
# next tick (within 1.6 s), where the cache would hold it back for up to 5 s.
growth_on_time() { # path
    local size step
    type_path "$1"
    wait_property "$WINDOW" _NET_WM_ICON_NAME 10 "0 b/s" || return 1
    size=$(stat -c %s "$work/src/fresh.log")
    for step in 1 2 3 4; do
        shows_within 3000 "0 b/s" || return 1
        size=$((size + 1000))
        truncate -s "$size" "$work/src/fresh.log"
        shows_within 1600 "1000 B/s" || { echo "growth $step came late" >&2; return 1; }
    done
}
program_start "$program"
check "the window is mapped for the caching share" wait_window
check "literal path: each growth shows at the next tick through the cache" \
    growth_on_time "$work/cached/fresh.log"
check "pattern: each growth shows at the next tick through the cache" \
    growth_on_time "$work/cached/fres*.log"
check "the program ends with exit code 0" closes_with_exit_0 10
fusermount -u -z "$work/cached"
kill "$bindfs_pid" 2>/dev/null
wait "$bindfs_pid" 2>/dev/null
bindfs_pid=

# --- What every thread asks of the file system, tick by tick.
file=$work/traced-file.log
truncate -s 2048 "$file"
# Ticks whose calls match a pattern, from a trace with times: exactly one per tick, the
# calls a tick apart (taken as 0.5 to 1.5 s, since tracing slows the program).
one_per_tick() { # trace pattern least-count
    local times
    times=$(grep -E -- "$2" "$1" | awk '{print $2}')
    [ "$(grep -cE -- "$2" "$1")" -ge "$3" ] || { echo "fewer than $3 calls match $2" >&2; return 1; }
    awk -v what="$2" '
        { split($1, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3] }
        NR > 1 && (s - last < 0.5 || s - last > 1.5) { printf "calls %.3f s apart: %s\n", s - last, what; bad = 1 }
        { last = s }
        END { exit bad }' <<<"$times" >&2
}
traced_ticks() { # path pattern-of-file-calls
    # strace ends with the program, and with its exit code.
    program_start strace -f -tt -qq -e trace=%file,%stat,getdents64 -o "$work/trace" "$program"
    wait_window || return 1
    type_path "$1"
    wait_property "$WINDOW" _NET_WM_ICON_NAME 20 "0 b/s" || return 1
    sleep 8 # eight ticks of an unchanged file
    closes_with_exit_0 20 || return 1
    # From the first look at the whole path on, after the typing.
    awk -v first="$2" 'index($0, first) {on = 1} on' "$work/trace" >"$work/ticks"
}

check "traced: the program runs with the literal path" traced_ticks "$file" "\"$file\""
check "literal path: one stat-family call a tick" \
    one_per_tick "$work/ticks" "(stat|statx|newfstatat)\(.*\"$file\"" 6
check "literal path: the file is never opened" \
    sh -c "! grep -E 'open(at|at2)?\(.*\"$file\"' '$work/trace'"

pattern=$work/traced-*.log
check "traced: the program runs with a pattern" traced_ticks "$pattern" "\"$work/traced-file.log\""
check "pattern: one listing of the folder a tick" \
    one_per_tick "$work/ticks" "open(at|at2)?\(.*\"$work/\".*O_DIRECTORY" 6
check "pattern: one look at the matching entry a tick" \
    one_per_tick "$work/ticks" "(stat|statx|newfstatat)\(.*\"$file\"" 6
check "pattern: the file is never opened" \
    sh -c "! grep -E 'open(at|at2)?\(.*\"$file\"' '$work/trace'"
finish
