#!/usr/bin/env bash
# What the details under the window cost: the Linux program as it was before them, the
# program with them hidden and the program with them shown (--details), side by side in one
# run, watching the same file, once while it does not change and once while another process
# appends 1 MiB every second. Each pass runs twice: plain for processor time and wakeups,
# then under strace for the requests written to the X server. Writes docs/details-cost.md.
# Figures are comparable within one run only: the machine is shared.
# Usage: bench/details.sh [seconds per pass, 60 by default] [report file]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
report=${2:-docs/details-cost.md}
# The last commit before the details.
before=${TRELVANE_BEFORE:-15e8979}

scripts/setup.sh core qt x11 || exit 1
build=build/perf
cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null || exit 1
cmake --build $build -j"$(nproc)" --target trelvane >/dev/null || exit 1

. scripts/lib/xsession.sh
. scripts/lib/bench.sh
work=$(mktemp -d /tmp/trelvane-details.XXXXXX)
mkdir "$work/before"
git archive "$before" | tar -x -C "$work/before" || exit 1
cmake -S "$work/before" -B "$work/before/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF >/dev/null || exit 1
cmake --build "$work/before/build" -j"$(nproc)" --target trelvane >/dev/null || exit 1

bench_session || exit 1

file=$work/watched.log
names=(before hidden shown)
declare -A label=([before]="before the details" [hidden]="details hidden"
    [shown]="details shown")
declare -A pid_of result

# Three windows whose taskbar text is a rate: each has taken its first looks.
windows_up() {
    local window n=0
    for window in $(xdotool search --onlyvisible --name '^Trelvane$'); do
        xprop -id "$window" _NET_WM_ICON_NAME | grep -q '/s"$' && n=$((n + 1))
    done
    [ $n -ge 3 ]
}

start_all() {
    "$work/before/build/trelvane" "$file" 2>/dev/null &
    pid_of[before]=$!
    "$build"/trelvane "$file" 2>/dev/null &
    pid_of[hidden]=$!
    "$build"/trelvane --details "$file" 2>/dev/null &
    pid_of[shown]=$!
    pids=("${pid_of[@]}")
    x_wait 30 windows_up || {
        echo "the three windows did not come up" >&2
        return 1
    }
    # Past the first ticks and the caret's blinking after the start.
    sleep 7
}


# Requests written to the X server, each a repaint, a new title or a round trip.
traced_pass() { # scenario
    local name tracers=()
    start_all || return 1
    for name in "${names[@]}"; do
        strace -f -e trace=writev,sendmsg -o "$work/$1.$name.trace" -p "${pid_of[$name]}" \
            2>/dev/null &
        tracers+=($!)
    done
    sleep "$seconds"
    kill -INT "${tracers[@]}" 2>/dev/null
    for name in "${tracers[@]}"; do
        wait "$name" 2>/dev/null
    done
    for name in "${names[@]}"; do
        result[$1,$name,xwrites]=$(grep -cE '^[0-9]+ +(writev|sendmsg)\(' "$work/$1.$name.trace")
    done
    stop_all
}

run_passes || exit 1

calc() { awk "BEGIN {printf \"$1\", $2}"; }
{
    echo "# What the details cost"
    echo
    echo "Measured by \`bench/details.sh $seconds\` on $(date -u +%Y-%m-%d) ($(nproc) cores, shared:"
    echo "compare within a table, never with another run). Three copies of the Linux program watch"
    echo "the same file side by side for $seconds s a pass under Xvfb with openbox, each given the"
    echo "path on the command line: the program built from \`$before\`, the last commit before the"
    echo "details, and today's with the details hidden and with them shown (\`--details\`)."
    echo
    for scenario in unchanged growing; do
        scenario_heading $scenario
        echo
        echo "| Program | CPU (ms/s) | Wakeups/s | X writes/s |"
        echo "|---|---:|---:|---:|"
        for name in "${names[@]}"; do
            printf '| %s | %s | %s | %s |\n' "${label[$name]}" \
                "$(calc %.3f "${result[$scenario,$name,cpu]} / 1e6 / $seconds")" \
                "$(calc %.2f "${result[$scenario,$name,wakeups]} / $seconds")" \
                "$(calc %.2f "${result[$scenario,$name,xwrites]} / $seconds")"
        done
        echo
    done
    echo "- CPU: on-processor time of all threads (\`/proc/PID/task/*/schedstat\`) a second."
    echo "- Wakeups: voluntary context switches of all threads (\`/proc/PID/task/*/status\`) a second."
    echo "- X writes: \`writev\`/\`sendmsg\` calls of all threads (\`strace -f\`, a second pass of the"
    echo "  same length) a second; every repaint needs one."
} >"$report"
cat "$report"
