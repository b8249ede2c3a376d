#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, checks that its files are where
# the menu entry and the icon theme expect them, validates the menu entry, and starts the
# unpacked program the way the entry does until its window is mapped, then closes it.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xsession.sh
. scripts/lib/program.sh

. scripts/lib/checks.sh

root=$(mktemp -d /tmp/trelvane-package.XXXXXX)
cleanup() {
    program_stop
    x_stop
    rm -rf "$root"
}
trap cleanup EXIT

scripts/setup.sh x11
rm -rf release
scripts/package.sh
deb=$(ls release/trelvane_*_amd64.deb 2>/dev/null | head -n 1)
check "the package is built as trelvane_<version>_amd64.deb" test -f "$deb"
[ -f "$deb" ] || { report package; exit 1; }
if [ -x scripts/build-win32.sh ]; then
    check "the Windows release holds a 32-bit Trelvane.exe" \
        sh -c "i686-w64-mingw32-objdump -f release/windows/Trelvane.exe | grep -q 'file format pei-i386'"
    check "the Windows release says what the program does" test -s release/windows/README.txt
fi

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
    program_start env PATH="$root/usr/bin:$PATH" $exec_line
    check "the installed program maps its window" program_window 20 '^Trelvane$'
    if [ -n "$WINDOW" ]; then
        check "the program ends when its window is closed" program_close "$WINDOW" 20
        check "the exit code is 0" test "$APP_CODE" = 0
    else
        check "the program ends when its window is closed" false
    fi
else
    check "Xvfb and openbox start" false
fi

report package
