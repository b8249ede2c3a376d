# Sourced by the benchmarks, after xsession.sh: the programs they start (each pid in pids,
# stopped by stop_all), what a running process has cost so far, read from /proc, the file
# that grows by 1 MiB a second ($file, between start_growing and stop_growing), and the X
# session they run in, with a runtime folder in $work.

pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    pids=()
}

appender=
start_growing() {
    (while :; do
        head -c 1048576 /dev/zero >>"$file"
        sleep 1
    done) &
    appender=$!
}
stop_growing() {
    if [ -n "$appender" ]; then
        kill "$appender" 2>/dev/null
        wait "$appender" 2>/dev/null
        appender=
    fi
}

# Processor time in nanoseconds of all threads, plus the reaped children's.
cpu_ns() {
    local total=0 task children
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$task" 2>/dev/null && total=$((total + ns))
    done
    children=$(sed 's/^.*) //' /proc/"$1"/stat | awk '{print $14 + $15}')
    echo $((total + children * 1000000000 / $(getconf CLK_TCK)))
}
# Voluntary context switches summed over threads: how often the process went to sleep.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'
}
peak_rss_kb() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }

# All of it goes when the script ends, $work too.
bench_session() {
    trap 'stop_growing; stop_all; x_stop; rm -rf "$work"' EXIT
    x_start || return 1
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# One plain pass of $seconds over the programs named in names, started by the caller's
# start_all into pid_of: processor time, wakeups and peak memory into result[scenario,...].
plain_pass() { # scenario
    local name
    declare -A cpu_start wake_start
    start_all || return 1
    for name in "${names[@]}"; do
        cpu_start[$name]=$(cpu_ns "${pid_of[$name]}")
        wake_start[$name]=$(wakeups "${pid_of[$name]}")
    done
    sleep "$seconds"
    for name in "${names[@]}"; do
        result[$1,$name,cpu]=$(($(cpu_ns "${pid_of[$name]}") - ${cpu_start[$name]}))
        result[$1,$name,wakeups]=$(($(wakeups "${pid_of[$name]}") - ${wake_start[$name]}))
        result[$1,$name,rss]=$(peak_rss_kb "${pid_of[$name]}")
    done
    stop_all
}

# Both passes (plain_pass and the caller's traced_pass), once on an unchanged file and once
# on a growing one, each from a file of 1 MiB.
run_passes() {
    local scenario pass
    for scenario in unchanged growing; do
        for pass in plain_pass traced_pass; do
            head -c 1048576 /dev/zero >"$file"
            [ $scenario = unchanged ] || start_growing
            echo "$scenario: $pass, $seconds s" >&2
            $pass $scenario || return 1
            stop_growing
        done
    done
}

# The report's heading for a scenario of run_passes.
scenario_heading() {
    if [ "$1" = unchanged ]; then
        echo "## The file does not change"
    else
        echo "## The file grows by 1 MiB every second"
    fi
}
