#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, checks that its files are where
# the menu entry and the icon theme expect them, validates the menu entry, and starts the
# unpacked program the way the entry does until its window is mapped, then closes it.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xsession.sh

. scripts/lib/checks.sh

root=$(mktemp -d /tmp/trelvane-package.XXXXXX)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    x_stop
    rm -rf "$root"
}
trap cleanup EXIT

check "the tools are installed" bash scripts/setup.sh x11
rm -rf release
check "both releases are built" bash scripts/package.sh
deb=$(ls release/trelvane_*_amd64.deb 2>/dev/null | head -n 1)
check "the package is built as trelvane_<version>_amd64.deb" test -f "$deb"
[ -f "$deb" ] || { report package; exit 1; }
check "the Windows release holds a 32-bit Trelvane.exe" \
    sh -c "i686-w64-mingw32-objdump -f release/windows/Trelvane.exe | grep -q 'file format pei-i386'"
check "the Windows release says what the program does" test -s release/windows/README.txt

dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/trelvane.desktop
check "the program is installed as /usr/bin/trelvane" test -x "$root/usr/bin/trelvane"
check "the menu entry is installed" test -f "$entry"
check "the menu entry is valid" desktop-file-validate "$entry"
check "the entry starts trelvane, not in a terminal" \
    sh -c "grep -qx 'Exec=trelvane' '$entry' && grep -qx 'Terminal=false' '$entry'"
for size in 16 32; do
    check "the ${size}x${size} icon is in the hicolor theme" \
        test -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/trelvane.png"
done
check "the package declares the Qt widgets library" \
    sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
check "the package recommends the designed font" \
    sh -c "dpkg-deb -f '$deb' Recommends | grep -q fonts-wine"

if x_start; then
    # The entry's Exec line, with the unpacked folder standing in for /usr/bin.
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    PATH="$root/usr/bin:$PATH" $exec_line &
    app_pid=$!
    check "the installed program maps its window" \
        x_wait 20 xdotool search --onlyvisible --name '^Trelvane$'
    window=$(xdotool search --onlyvisible --name '^Trelvane$' 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
        wmctrl -i -c "$window"
    fi
    check "the program ends when its window is closed" x_wait 20 sh -c "! kill -0 $app_pid"
    wait "$app_pid"
    code=$?
    app_pid=
    check "the exit code is 0" test "$code" -eq 0
else
    check "Xvfb and openbox start" false
fi

report package
