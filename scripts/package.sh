#!/usr/bin/env bash
# Builds what users install: the Debian package of the Linux program in release/ and the
# Windows release folder release/windows/ with the 32-bit Trelvane.exe.
# Usage: scripts/package.sh [linux] [windows]   (no argument: both)
# Two runs on the same commit give the same bytes, wherever the clone lies and whatever the
# caller's umask, time zone or locale.
set -euo pipefail
cd "$(dirname "$0")/.."

wanted=" ${*:-linux windows} "
# Folders and files writable by their owner alone, as Debian wants them, whatever the umask.
umask 022
# Every time stamp in the package and in the exe is the last commit's, unless the caller
# gives one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
[ -z "${SOURCE_DATE_EPOCH:-}" ] || export SOURCE_DATE_EPOCH

if [[ $wanted == *" linux "* ]]; then
    scripts/setup.sh core qt package
    # Built as Debian builds its packages, with every hardening feature dpkg-buildflags has:
    # stack protector, _FORTIFY_SOURCE, format checks, stack-clash protection, -z relro -z now.
    # Debian 12's dpkg has no stack-clash feature yet (later ones add it to +all): it is
    # added here. The flags are handed to this build alone, not exported to the Windows one.
    flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
    cmake --preset pkg \
        "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS) -fstack-clash-protection" \
        "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
    cmake --build --preset pkg -j"$(nproc)"
    (cd build/pkg && cpack -G DEB >/dev/null)
    mkdir -p release
    rm -f release/trelvane_*.deb
    cp build/pkg/trelvane_*_amd64.deb release/
    echo "Linux package: $(ls release/trelvane_*_amd64.deb)"
fi

if [[ $wanted == *" windows "* ]]; then
    # Linked afresh, so that its PE time stamp is this commit's, not that of an earlier build.
    rm -f build/win32/Trelvane.exe
    bash scripts/build-win32.sh >/dev/null
    rm -rf release/windows
    mkdir -p release/windows
    i686-w64-mingw32-strip -o release/windows/Trelvane.exe build/win32/Trelvane.exe
    cp packaging/windows-readme.txt release/windows/README.txt
    echo "Windows release: release/windows/ ($(stat -c %s release/windows/Trelvane.exe) bytes)"
fi
