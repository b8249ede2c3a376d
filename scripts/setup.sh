#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Usage: scripts/setup.sh [core] [qt] [x11] [fuse] [win32]   (no argument: everything)
set -euo pipefail

declare -A groups=(
    [core]="cmake make g++ googletest libgtest-dev libbenchmark-dev clang-format strace"
    [qt]="qt6-base-dev fonts-wine libxcb1-dev pkg-config"
    [x11]="xvfb openbox xdotool x11-utils wmctrl imagemagick"
    [fuse]="bindfs"
    [package]="dpkg-dev desktop-file-utils"
    [fuzz]="clang libclang-rt-14-dev"
    [win32]="g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64 fonts-wine"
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
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
