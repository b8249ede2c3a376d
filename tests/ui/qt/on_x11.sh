#!/usr/bin/env bash
# Runs a QtTest suite on the xcb platform, on an X server and window manager of its own, for
# the cases only X11 has (the selection, ICCCM properties). A case skipped there fails the
# run: on X11 it has what it needs. Usage: on_x11.sh SUITE [QtTest arguments]
set -uo pipefail
cd "$(dirname "$0")/../../.."
# shellcheck source=../../../scripts/lib/xsession.sh
. scripts/lib/xsession.sh
log=$(mktemp)
trap 'x_stop; rm -f "$log"' EXIT

x_start || exit 1
QT_QPA_PLATFORM=xcb timeout 120 "$@" >"$log" 2>&1
status=$?
cat "$log"
if grep -q '^SKIP ' "$log"; then
    echo "a case was skipped on X11" >&2
    exit 1
fi
exit "$status"
