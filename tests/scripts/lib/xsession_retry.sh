#!/usr/bin/env bash
# x_start in a caller that runs under set -e, as the Windows suites do, with an openbox that
# dies at once on its first start: the retry must start a second one, and x_stop must stop
# what was started.
set -euo pipefail
cd "$(dirname "$0")/../../.."

work=$(mktemp -d)
real_openbox=$(command -v openbox)
cat >"$work/openbox" <<EOF
#!/bin/sh
if [ ! -e "$work/failed-once" ]; then
    : >"$work/failed-once"
    exit 1
fi
exec "$real_openbox" "\$@"
EOF
chmod +x "$work/openbox"
PATH=$work:$PATH

# shellcheck source=../../../scripts/lib/xsession.sh
. scripts/lib/xsession.sh
trap 'x_stop; rm -rf "$work"' EXIT

x_start 2>"$work/stderr"
grep -q "openbox did not start (attempt 1)" "$work/stderr"
[ -e "$work/failed-once" ]
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
wm=$X_WM_PID xvfb=$X_XVFB_PID
x_stop
for pid in "$wm" "$xvfb"; do
    if kill -0 "$pid" 2>/dev/null; then
        echo "process $pid is still running after x_stop" >&2
        exit 1
    fi
done
echo "x_start retried after openbox died at once, and x_stop stopped both"
