#!/usr/bin/env bash
# Builds the Debian package, has lintian judge it, unpacks it into a scratch root, checks
# that its files are where the menu entry, the software centres, the icon theme and man
# expect them, validates the menu entry and the software-centre entry, and starts the
# unpacked program the way the entry does, with a file as "Open With" hands it over, until
# the file is watched, then closes it. The program must be hardened as Debian's own are, and
# a second build, from a clone at another path under another umask and time zone, must give
# the same bytes.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xsession.sh
. scripts/lib/program.sh

. scripts/lib/checks.sh

root=$(mktemp -d /tmp/trelvane-package.XXXXXX)
other=$(mktemp -d /tmp/trelvane-second-build.XXXXXX)
cleanup() {
    program_stop
    x_stop
    rm -rf "$root" "$other"
}
trap cleanup EXIT

check "the tools are installed" bash scripts/setup.sh x11 package
rm -rf release
check "both releases are built" bash scripts/package.sh
deb=$(ls release/trelvane_*_amd64.deb 2>/dev/null | head -n 1)
check "the package is built as trelvane_<version>_amd64.deb" test -f "$deb"
[ -f "$deb" ] || { report package; exit 1; }
check "the Windows release holds a 32-bit Trelvane.exe" \
    sh -c "i686-w64-mingw32-objdump -f release/windows/Trelvane.exe | grep -q 'file format pei-i386'"
check "the Windows release says what the program does" test -s release/windows/README.txt

lintian -I --tag-display-limit 0 "$deb" >"$root/lintian.txt" 2>&1
echo "lintian $(basename "$deb"):"
sed 's/^/    /' "$root/lintian.txt"
check "lintian finds no error and no warning" sh -c "! grep -qE '^[EW]: ' '$root/lintian.txt'"
check "lintian finds no missing hardening, not even as information" \
    sh -c "! grep -q ': hardening-' '$root/lintian.txt'"
check "the maintainer is the documented default" \
    test "$(dpkg-deb -f "$deb" Maintainer)" = "Trelvane developers <trelvane@users.noreply.github.com>"
description_fits() { dpkg-deb -f "$deb" Description | awk 'length > 79 {exit 1}'; }
check "every line of the description fits in 80 columns" description_fits

dpkg-deb -x "$deb" "$root"
id=io.github.trelvane.Trelvane
entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
check "the program is installed as /usr/bin/trelvane" test -x "$root/usr/bin/trelvane"
hardening=$(hardening-check "$root/usr/bin/trelvane" 2>&1)
sed 's/^/    /' <<<"$hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    check "hardening-check: $feature: yes" grep -qE "^ $feature: yes" <<<"$hardening"
done
check "the menu entry is installed" test -f "$entry"
check "the menu entry is valid, without even a hint" \
    sh -c "desktop-file-validate '$entry' >'$root/validate.txt' 2>&1 && ! test -s '$root/validate.txt'"
check "the entry offers itself for partly downloaded files" \
    grep -qx 'MimeType=application/x-partial-download;' "$entry"
check "the entry starts trelvane, not in a terminal" \
    sh -c "grep -qx 'Exec=trelvane %f' '$entry' && grep -qx 'Terminal=false' '$entry'"
check "the software-centre entry is installed" test -f "$metainfo"
check "the software-centre entry is valid" appstreamcli validate --no-net "$metainfo"
check "the software-centre entry launches the menu entry and provides trelvane" \
    sh -c "grep -qF '<launchable type=\"desktop-id\">$id.desktop</launchable>' '$metainfo' &&
           grep -qF '<binary>trelvane</binary>' '$metainfo'"
# Every pixel opaque or clear, and one of the 16 colours the icon is drawn in.
crisp() {
    convert "$1" txt:- | awk -F'#' 'NR > 1 {
        colour = substr($2, 1, 6); alpha = substr($2, 7, 2)
        if (alpha == "00") next
        if (alpha != "FF" || colour !~ /^(000000|800000|008000|808000|000080|800080|008080|C0C0C0|808080|FF0000|00FF00|FFFF00|0000FF|FF00FF|00FFFF|FFFFFF)$/) exit 1
    }'
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/trelvane.png
    check "the ${size}x${size} icon is in the hicolor theme at its size" \
        test "$(identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x${size}"
    check "... drawn crisp" crisp "$icon"
done
doc=$root/usr/share/doc/trelvane
check "the copyright file is machine-readable" \
    sh -c "head -n 1 '$doc/copyright' | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
           grep -qx 'License: Expat' '$doc/copyright'"
check "the change log names this version" \
    sh -c "gzip -dc '$doc/changelog.gz' | head -n 1 | grep -qF 'trelvane ($(dpkg-deb -f "$deb" Version))'"
manual_renders() {
    local text
    text=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/trelvane.1.gz" 2>/dev/null) &&
        grep -q '^EXIT STATUS' <<<"$text" && grep -qE '^ +2 +The +command +line +was +wrong' <<<"$text"
}
check "the manual page renders, with the exit codes" manual_renders
check "the manual page tells of the taskbar button's bar" \
    sh -c "MANWIDTH=80 man -l '$root/usr/share/man/man1/trelvane.1.gz' 2>/dev/null | grep -q '^THE TASKBAR BUTTON'"
check "the package declares the Qt widgets library" \
    sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
check "the package recommends the designed font" \
    sh -c "dpkg-deb -f '$deb' Recommends | grep -q fonts-wine"

# The same commit built again: a clone at another path, with the tracked and new files of
# this tree as they are now, under another umask, time zone and locale, minutes later.
git clone -q "$PWD" "$other/clone"
git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$other/clone"
(cd "$other/clone" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=C bash scripts/package.sh linux) \
    >"$other/build.log" 2>&1 || tail -n 20 "$other/build.log" >&2
check "a second build, elsewhere, under umask 002 and another time zone, gives the same bytes" \
    cmp "$deb" "$other/clone/release/$(basename "$deb")"

if x_start; then
    # The entry's Exec line, with the unpacked folder standing in for /usr/bin and %f
    # replaced by one file, a blank in its name, as a single argument.
    file="$root/a download.iso"
    truncate -s 512 "$file"
    read -ra exec_words < <(sed -n 's/^Exec=//p' "$entry")
    command=()
    for word in "${exec_words[@]}"; do
        if [ "$word" = %f ]; then command+=("$file"); else command+=("$word"); fi
    done
    program_start env PATH="$root/usr/bin:$PATH" "${command[@]}"
    check "the installed program maps its window" program_window 20 '^Trelvane$'
    if [ -n "$WINDOW" ]; then
        check "the file it was opened with is watched" \
            wait_property "$WINDOW" _NET_WM_ICON_NAME 20 "0 b/s"
        check "the program ends when its window is closed" program_close "$WINDOW" 20
        check "the exit code is 0" test "$APP_CODE" = 0
    else
        check "the program ends when its window is closed" false
    fi
else
    check "Xvfb and openbox start" false
fi

report package
