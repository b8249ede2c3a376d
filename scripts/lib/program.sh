# Sourced by the end-to-end scripts, after xsession.sh: the program under test as a process
# with one window on the X server. Every wait has a deadline.
#   program_start COMMAND...            starts COMMAND in the background; sets APP_PID
#   program_window SECONDS PATTERN      waits for a visible window whose name matches
#                                       PATTERN; sets WINDOW (empty when none came)
#   window_property WINDOW NAME         prints a text property of WINDOW, without quotes
#   wait_property WINDOW NAME SECONDS TEXT
#                                       waits until the property reads TEXT
#   program_close WINDOW SECONDS        closes WINDOW through the window manager and waits
#                                       for the program to end; fails when it still runs.
#                                       Sets APP_CODE to its exit code
#   program_stop                        ends the program if it still runs

APP_PID=
APP_CODE=
WINDOW=

program_start() {
    "$@" &
    APP_PID=$!
}

program_window() { # seconds pattern
    x_wait "$1" xdotool search --onlyvisible --name "$2"
    WINDOW=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

window_property() { # window name
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

wait_property() { # window name seconds text
    local deadline=$((SECONDS + $3)) value
    until value=$(window_property "$1" "$2") && [ "$value" = "$4" ]; do
        if [ $SECONDS -ge $deadline ]; then
            echo "$2 reads \"$value\", not \"$4\"" >&2
            return 1
        fi
        sleep 0.05
    done
}

program_close() { # window seconds
    local deadline=$((SECONDS + $2))
    wmctrl -i -c "$1"
    while kill -0 "$APP_PID" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            echo "the program still runs $2 s after its window was closed" >&2
            return 1
        fi
        sleep 0.05
    done
    APP_CODE=0
    wait "$APP_PID" || APP_CODE=$?
    APP_PID=
}

program_stop() {
    [ -n "$APP_PID" ] || return 0
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}
