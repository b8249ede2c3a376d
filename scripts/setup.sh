#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Usage: scripts/setup.sh [core] [qt] [x11] [fuse] [win32]   (no argument: everything)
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

missing=()
for group in "${wanted[@]}"; do
    for package in ${groups[$group]}; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
done
[ ${#missing[@]} -gt 0 ] || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
