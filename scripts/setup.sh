#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Usage: scripts/setup.sh [core] [qt] [x11] [fuse] [win32] [emulation]
#        (no argument: everything but emulation, which win32 brings where it must)
# emulation: qemu-i386 from bookworm-backports, which runs wine's 32-bit loader where the kernel
# runs no 32-bit code (bookworm's own qemu cannot map wine's shared user data).
set -euo pipefail

declare -A groups=(
    [core]="cmake make g++ googletest libgtest-dev libbenchmark-dev clang-format strace locales"
    [qt]="qt6-base-dev fonts-wine libxcb1-dev pkg-config"
    [x11]="xvfb openbox xdotool x11-utils wmctrl imagemagick weston xwayland qt6-wayland qt6ct
           dbus at-spi2-core python3-pyatspi python3-pytest python3-xlib python3-dbus"
    [fuse]="bindfs"
    [package]="dpkg-dev devscripts desktop-file-utils lintian appstream man-db"
    [fuzz]="clang libclang-rt-14-dev"
    # wine32 runs the shipped i686 program; a wine prefix made before it cannot.
    [win32]="g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64 wine32:i386 fonts-wine"
)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(core qt x11 fuse fuzz package win32)
emulation=
for group in "${wanted[@]}"; do
    [ "$group" != emulation ] || emulation=1
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for group in "${wanted[@]}"; do
    [ "$group" != emulation ] || continue
    for package in ${groups[$group]}; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# wine32's loader is a 32-bit program: where the kernel will not run it, qemu-i386 must.
if [[ " ${wanted[*]} " == *" win32 "* ]] && ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    emulation=1
fi
[ -n "$emulation" ] || exit 0
installed=$(dpkg-query -W -f='${Status} ${Version}' qemu-user 2>/dev/null || true)
if [[ $installed == "install ok installed "* ]] &&
    dpkg --compare-versions "${installed##* }" ge 1:10; then
    exit 0
fi

# Backports from the mirror this machine already uses for bookworm, with the same key.
debian_source() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            $0 ~ /(^|\n)Suites:([^\n]*[ \t])?bookworm([ \t]|\n|$)/ {
                for (i = 1; i <= NF; i++) if ($i ~ /^(URIs|Signed-By):/) print $i
                exit
            }' "$file"
    done | awk '!seen[$1]++'
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        awk '$1 == "deb" && $0 ~ /[ \t]bookworm[ \t]/ {
                key = ""
                for (i = 2; i <= NF && $i != "bookworm"; i++) {
                    if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
                    uri = $i
                }
                print "URIs: " uri
                if (key != "") print "Signed-By: " key
                exit
            }' "$file"
    done
}
backports=/etc/apt/sources.list.d/bookworm-backports.sources
if ! grep -qs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    source=$(debian_source | awk '!seen[substr($1, 1, 4)]++')
    if ! grep -q '^URIs:' <<<"$source"; then
        echo "no Debian bookworm source to take backports from" >&2
        exit 1
    fi
    entry=$(mktemp)
    printf 'Types: deb\n%s\nSuites: bookworm-backports\nComponents: main\n' \
        "$(grep '^URIs:' <<<"$source")" >"$entry"
    grep '^Signed-By:' <<<"$source" >>"$entry" || true
    "${sudo[@]}" install -m 644 "$entry" "$backports"
    rm -f "$entry"
fi
"${sudo[@]}" apt-get update -qq
# qemu-user alone comes from backports and nothing installed changes: a plan that would do
# more is refused.
plan=$(apt-get install -s -qq -t bookworm-backports --no-install-recommends qemu-user)
others=$(grep -E '^(Inst|Remv) ' <<<"$plan" | grep -vE '^Inst qemu-user ' |
    grep -E '^Remv|Backports|^Inst [^ ]+ \[' || true)
if [ -n "$others" ]; then
    printf 'qemu-user from bookworm-backports would also change:\n%s\n' "$others" >&2
    exit 1
fi
echo "Installing: qemu-user (bookworm-backports)"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq -t bookworm-backports \
    --no-install-recommends qemu-user
