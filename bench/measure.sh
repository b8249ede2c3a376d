#!/usr/bin/env bash
# What watching a file costs: Trelvane beside three floors, all watching the same file side
# by side in one run, once while the file does not change and once while another process
# appends 1 MiB every second. Each pass is run twice, once plain for processor time, wakeups
# and memory, once with strace on all threads of each for their system calls. Writes the table to
# docs/performance.md. Figures are ratios within one run: the machine is shared.
# Usage: bench/measure.sh [seconds per pass, 60 by default] [report file]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
report=${2:-docs/performance.md}
# Start-up trials per program, alternating. On a shared machine nine runs in ten put the
# ratio of two medians of 15 starts within 5 % of its middle, and of 41 within 3 %.
starts=${TRELVANE_STARTS:-41}

scripts/setup.sh core qt x11 win32 || exit 1
build=build/perf
cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVANE_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null || exit 1
cmake --build $build -j"$(nproc)" --target trelvane trelvane_floor_stat trelvane_floor_qt \
    trelvane_map_time trelvane_bench_size >/dev/null || exit 1
scripts/build-win32.sh >/dev/null || exit 1

. scripts/lib/xsession.sh
. scripts/lib/bench.sh
work=$(mktemp -d /tmp/trelvane-measure.XXXXXX)
bench_session || exit 1

file=$work/watched.log
names=(floor peer qtfloor trelvane)
declare -A label=([floor]="1. stat() floor (C)" [peer]="2. watch -n1 stat -c %s"
    [qtfloor]="3. Qt 6 floor window" [trelvane]="4. trelvane")
declare -A pid_of result

icon_name() {
    xprop -id "$1" _NET_WM_ICON_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

start_all() {
    "$build"/bench/trelvane_floor_stat "$file" &
    pid_of[floor]=$!
    watch -n1 stat -c %s "$file" </dev/null >/dev/null 2>&1 &
    pid_of[peer]=$!
    "$build"/bench/trelvane_floor_qt "$file" 2>/dev/null &
    pid_of[qtfloor]=$!
    "$build"/trelvane 2>/dev/null &
    pid_of[trelvane]=$!
    pids=("${pid_of[@]}")
    local window
    x_wait 20 xdotool search --onlyvisible --name '^Trelvane$' || {
        echo "no Trelvane window" >&2
        return 1
    }
    window=$(xdotool search --onlyvisible --name '^Trelvane$' | head -n 1)
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    timeout 30 xdotool type --delay 5 "$file"
    # The path is taken once the taskbar text is a rate.
    x_wait 15 sh -c "xprop -id $window _NET_WM_ICON_NAME | grep -q '/s\"'" || {
        echo "trelvane did not take the path" >&2
        return 1
    }
    # Past the first ticks, and past the 5 s after the last key in which the caret blinks.
    sleep 7
}


median() { sort -n "$1" 2>/dev/null | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }

# One traced pass: every system call of every thread of each program over $seconds. A
# program's threads are the tasks it has at the end; the children that watch starts are not
# counted, as they are not for the wakeups.
traced_pass() { # scenario
    local name tracers=()
    start_all || return 1
    for name in "${names[@]}"; do
        strace -f -o "$work/$1.$name.all" -p "${pid_of[$name]}" 2>/dev/null &
        tracers+=($!)
    done
    sleep "$seconds"
    declare -A tasks
    for name in "${names[@]}"; do
        tasks[$name]=$(ls /proc/"${pid_of[$name]}"/task | tr '\n' ' ')
    done
    kill -INT "${tracers[@]}" 2>/dev/null
    for name in "${tracers[@]}"; do
        wait "$name" 2>/dev/null
    done
    for name in "${names[@]}"; do
        awk -v tasks="${tasks[$name]}" '
            BEGIN { n = split(tasks, t, " "); for (i = 1; i <= n; i++) keep[t[i]] = 1 }
            keep[$1] { sub(/^[0-9]+ +/, ""); print }' "$work/$1.$name.all" >"$work/$1.$name.trace"
        # Calls by name; a resumed call is the same call.
        result[$1,$name,calls]=$(grep -cvE '^(\+\+\+|---|strace:)|resumed>' "$work/$1.$name.trace")
        result[$1,$name,stats]=$(grep -cE '^(stat|lstat|fstat|newfstatat|statx|fstatat64)\(' \
            "$work/$1.$name.trace")
        # Requests written to the X server: a repaint, a new title or a round trip.
        result[$1,$name,xwrites]=$(grep -cE '^(writev|sendmsg)\(' "$work/$1.$name.trace")
        # Calls in each whole tick: a tick ends when a thread has slept until its timer (a
        # poll or a futex wait that timed out, or the C floor's sleep), which with several
        # threads may show on the line where the call resumes.
        grep -vE '^(\+\+\+|---|strace:)' "$work/$1.$name.trace" |
            awk '!/resumed>/ {n++}
                 /= 0 \(Timeout\)$|ETIMEDOUT|^clock_nanosleep\(|^<\.\.\. clock_nanosleep resumed/ {
                     if (whole) print n; whole = 1; n = 0 }' >"$work/$1.$name.ticks"
        result[$1,$name,tickcalls]=$(median "$work/$1.$name.ticks")
        awk -F'(' '!/^(\+\+\+|---)|resumed>/ {n[$1]++} END {for (c in n) printf "%s %d\n", c, n[c]}' \
            "$work/$1.$name.trace" | sort -k2,2nr | head -n 8 | tr '\n' ' ' >"$work/$1.$name.top"
    done
    stop_all
}

run_passes || exit 1

# Start-up: exec to the window mapped, alternating so that all see the same machine. The
# floor with one edit box shows what Qt's widgets cost before any window can be mapped.
starters=(qtfloor qtedit trelvane)
declare -A program_of=([qtfloor]="$build/bench/trelvane_floor_qt $file"
    [qtedit]="$build/bench/trelvane_floor_qt --with-edit $file" [trelvane]="$build/trelvane")
for ((i = 0; i < starts; i++)); do
    for name in "${starters[@]}"; do
        ms=$("$build"/bench/trelvane_map_time 20 ${program_of[$name]} 2>/dev/null) || ms=
        [ -z "$ms" ] || echo "$ms" >>"$work/start.$name"
    done
done
for name in "${starters[@]}"; do
    result[start,$name]=$(median "$work/start.$name")
done

# One directory-entry read in an empty folder and in one of 100,000 entries.
"$build"/bench/trelvane_bench_size --benchmark_filter='^LiteralPath/' \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/size.csv"
probe_ns() { awk -F, -v n="\"LiteralPath/$1_median\"" '$1 == n {print $4}' "$work/size.csv"; }
probe_empty=$(probe_ns 1)
probe_crowded=$(probe_ns 100000)

size32=$(stat -c %s build/win32/Trelvane.exe)
size64=$(stat -c %s build/win64/Trelvane.exe)

# --- The report.
calc() { awk "BEGIN {printf \"$1\", $2}"; }
verdict() { awk "BEGIN {exit !($1)}" && echo met || echo "NOT met"; }
{
    echo "# Performance"
    echo
    echo "Measured by \`bench/measure.sh $seconds\` on $(date -u +%Y-%m-%d) ($(nproc) cores, shared:"
    echo "compare within a column, never with another run). Each program watches the same file"
    echo "for $seconds s per pass, side by side, under Xvfb with openbox; \`trelvane\` has the path"
    echo "typed in and the focus in its edit box; each window opens 7 s after the last key."
    echo
    for scenario in unchanged growing; do
        scenario_heading $scenario
        echo
        echo "| Program | CPU (ms) | Wakeups/s | Peak RSS (KiB) | Calls/tick, all threads | stat calls/tick | X writes/tick |"
        echo "|---|---:|---:|---:|---:|---:|---:|"
        for name in "${names[@]}"; do
            printf '| %s | %s | %s | %s | %s | %s | %s |\n' "${label[$name]}" \
                "$(calc %.1f "${result[$scenario,$name,cpu]} / 1e6")" \
                "$(calc %.2f "${result[$scenario,$name,wakeups]} / $seconds")" \
                "${result[$scenario,$name,rss]}" \
                "$(calc %.2f "${result[$scenario,$name,calls]} / $seconds")" \
                "$(calc %.2f "${result[$scenario,$name,stats]} / $seconds")" \
                "$(calc %.2f "${result[$scenario,$name,xwrites]} / $seconds")"
        done
        echo
        echo "Calls of the two Qt programs over all their threads, most frequent first:"
        echo
        for name in qtfloor trelvane; do
            echo "- ${label[$name]}: $(cat "$work/$scenario.$name.top")"
        done
        echo
    done
    echo "## Start-up, size probe and Windows build"
    echo
    echo "- Exec to window mapped, median of $starts alternating starts: Qt floor ${result[start,qtfloor]} ms,"
    echo "  the Qt floor with one empty edit box ${result[start,qtedit]} ms, trelvane ${result[start,trelvane]} ms."
    echo "- \`ProbeFile\` on a literal path, median of 10 interleaved runs: ${probe_empty} ns in an empty folder, ${probe_crowded} ns among 100,000 entries."
    echo "- Windows build, stripped: i686 \`Trelvane.exe\` $size32 bytes, x86_64 $size64 bytes."
    echo
    echo "## Targets"
    echo
    echo "| Target | Measured | Verdict |"
    echo "|---|---|---|"
    u=unchanged g=growing
    t_wake=$(calc %.2f "${result[$u,trelvane,wakeups]} / $seconds")
    echo "| Unchanged: at most 1.2 wakeups/s | $t_wake/s (stat floor $(calc %.2f "${result[$u,floor,wakeups]} / $seconds")) | $(verdict "$t_wake <= 1.2") |"
    echo "| Unchanged: no repaint | ${result[$u,trelvane,xwrites]} X writes in $seconds s | $(verdict "${result[$u,trelvane,xwrites]} == 0") |"
    # A typical tick, so that a Qt-internal timer that fires once in a while with nothing but
    # its poll, in either Qt program, does not decide it; the means are in the tables above.
    stats_per_tick=$(calc %.0f "${result[$u,qtfloor,stats]} / $seconds")
    empty_tick=$((${result[$u,qtfloor,tickcalls]:-0} - stats_per_tick))
    t_calls=${result[$u,trelvane,tickcalls]:-99}
    echo "| Unchanged: calls/tick at most the Qt floor's empty tick + 2 | $t_calls against $empty_tick + 2 (median tick; means $(calc %.2f "${result[$u,trelvane,calls]} / $seconds") and $(calc %.2f "${result[$u,qtfloor,calls]} / $seconds")) | $(verdict "$t_calls <= $empty_tick + 2") |"
    for what in wakeups cpu; do
        ratio=$(calc %.2f "${result[$g,trelvane,$what]} / ${result[$g,qtfloor,$what]}")
        echo "| Growing: $what at most 1.1 x the Qt floor's | ${ratio} x | $(verdict "$ratio <= 1.1") |"
    done
    rss_ratio=$(calc %.2f "${result[$u,trelvane,rss]} / ${result[$u,qtfloor,rss]}")
    echo "| Peak RSS at most 1.1 x the Qt floor's | $rss_ratio x (${result[$u,trelvane,rss]} against ${result[$u,qtfloor,rss]} KiB) | $(verdict "$rss_ratio <= 1.1") |"
    start_ratio=$(calc %.2f "${result[start,trelvane]:-0} / ${result[start,qtfloor]:-1}")
    echo "| Start-up at most 1.15 x the Qt floor's | $start_ratio x | $(verdict "$start_ratio <= 1.15") |"
    edit_ratio=$(calc %.2f "${result[start,qtedit]:-0} / ${result[start,qtfloor]:-1}")
    beside_edit=$(calc %.2f "${result[start,trelvane]:-0} / ${result[start,qtedit]:-1}")
    echo "| (the same for the Qt floor with one empty edit box) | $edit_ratio x | $(verdict "$edit_ratio <= 1.15") |"
    echo "| Start-up at most 1.05 x the Qt floor with one empty edit box | $beside_edit x | $(verdict "$beside_edit <= 1.05") |"
    probe_ratio=$(calc %.2f "$probe_crowded / $probe_empty")
    echo "| \`ProbeFile\` among 100,000 entries at most 1.2 x an empty folder | $probe_ratio x | $(verdict "$probe_ratio <= 1.2") |"
    echo "| i686 \`Trelvane.exe\` stripped at most 288 KiB (294,912 bytes) | $size32 bytes | $(verdict "$size32 <= 294912") |"
    echo
    echo "Trelvane reads the file on a thread of its own, which keeps the one-second rhythm; it"
    echo "wakes the window's thread only when the answer could change what the window shows, so an"
    echo "unchanged file costs that thread's one wakeup a second. It repaints through the X socket"
    echo "rather than MIT-SHM, whose completion event wakes two threads for every changed figure."
    echo
    echo "Start-up: the Qt floor maps its window before it touches a font; its label is measured"
    echo "and drawn afterwards. A \`QLineEdit\` lays out its text when it is made, so any window with an"
    echo "edit box loads Qt's font database (fontconfig) before it can be mapped: the floor with one"
    echo "empty edit box shows that cost alone. Mapping the window before its controls exist would"
    echo "meet the figure but only show an empty frame sooner. Trelvane makes every control before"
    echo "the map, as that floor does, and looks up its own font (Tahoma, an application font) and"
    echo "measures its labels in it while the window manager frames the window, before the first"
    echo "paint; the labels start at the widths the design gives. Before a window is mapped, its icon"
    echo "travels to the X server and the window manager reads it: the window is made with the"
    echo "icon's sizes up to 64 pixels (35 kB, the property's words ready from compile time) and gets"
    echo "the 128 and 256 (328 kB more), which docks draw, once it is on screen. Qt's bridge to the"
    echo "screen readers connects to the session bus when the first control is made and waits for it;"
    echo "with no bus running, as here, libdbus starts one first, for every Qt program. Trelvane makes"
    echo "that connection on a thread of its own while it loads the fonts, and the bridge finds it made."
    echo
    cat bench/windows-size.md
    echo
    echo "## Reproducing"
    echo
    echo "    bench/measure.sh [seconds per pass] [report file]   # this page; about 4 x (seconds + 10) s"
    echo "    scripts/bench.sh                                    # the Google Benchmark programs alone"
    echo "    scripts/build-win32.sh                              # prints the stripped Windows sizes"
    echo
    echo "How each figure is taken:"
    echo
    echo "- CPU: on-processor time of all threads (\`/proc/PID/task/*/schedstat\`), plus for \`watch\` the"
    echo "  commands it ran and reaped, over the measured window (after start-up and the typing)."
    echo "- Wakeups: voluntary context switches summed over all threads (\`/proc/PID/task/*/status\`),"
    echo "  per second. For \`watch\` only its own process: the \`sh\` and \`stat\` it starts each tick are not counted."
    echo "- Peak RSS: \`VmHWM\` at the end of the plain pass."
    echo "- Calls per tick: \`strace -f -p PID\` (every thread; not the children \`watch\` starts) over a second pass of the same length, per second."
    echo "  The target compares the median of the calls in each whole tick (from one timer sleep to the next)."
    echo "  X writes are \`writev\`/\`sendmsg\` calls: every repaint, title change or round trip to the X server needs one."
    echo "- Start-up: \`trelvane-map-time\` (\`bench/MapTime.c\`) forks and execs the program and waits for the"
    echo "  window manager's frame around its first window to be mapped."
} >"$report"
cat "$report"
