# Sourced by the test scripts: an X server with a window manager of its own, so that GUI
# tests never touch the user's desktop. Both are stopped by process id.
#   x_start   sets DISPLAY, X_XVFB_PID and X_WM_PID
#   x_stop    stops what x_start started

x_wait() { # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

x_start() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: by default the server resets whenever its last client leaves, and a client
    # that connects meanwhile (a window manager started just after a look with xprop) is
    # refused the display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    X_XVFB_PID=$!
    display=$(timeout 20 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
    x_wait 20 xdpyinfo || { echo "display $DISPLAY did not answer" >&2; return 1; }
    local attempt log
    log=$(mktemp)
    for attempt in 1 2 3; do
        openbox --sm-disable >"$log" 2>&1 &
        X_WM_PID=$!
        if x_wait 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
            rm -f "$log"
            return 0
        fi
        echo "openbox did not start (attempt $attempt):" >&2
        cat "$log" >&2
        # It may have exited already: neither a failed kill nor its exit status may end a
        # caller that runs under set -e before the next attempt.
        kill "$X_WM_PID" 2>/dev/null || true
        wait "$X_WM_PID" 2>/dev/null || true
    done
    rm -f "$log"
    X_WM_PID=
    return 1
}

x_stop() {
    local pid
    for pid in ${X_WM_PID:-} ${X_XVFB_PID:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    X_WM_PID=
    X_XVFB_PID=
}
