# Sourced by the test scripts: a D-Bus session bus of their own, stopped by process id.
#   bus_start DIR   starts it, with DIR for its files; exports DBUS_SESSION_BUS_ADDRESS and
#                   sets BUS_PID; fails when it gives no address
#   bus_stop        stops what bus_start started

bus_start() { # dir
    mkfifo "$1/address"
    dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$1/address" 2>"$1/bus.txt" &
    BUS_PID=$!
    DBUS_SESSION_BUS_ADDRESS=$(timeout 20 head -n 1 "$1/address")
    export DBUS_SESSION_BUS_ADDRESS
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ]
}

bus_stop() {
    [ -n "${BUS_PID:-}" ] || return 0
    kill "$BUS_PID" 2>/dev/null || true
    wait "$BUS_PID" 2>/dev/null || true
    BUS_PID=
}
