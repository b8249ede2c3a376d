#!/usr/bin/env bash
# Builds the Windows program twice with mingw-w64, each with its tests: i686, the program as
# shipped, in build/win32, and x86_64 in build/win64. Both run here under wine. Both are
# built for size, tests included, so that the tests try the code as shipped. Prints the
# stripped sizes and fails when the shipped file outgrows 288 KiB.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core win32
for preset in win32 win64; do
    cmake --preset $preset >/dev/null
    cmake --build --preset $preset -j"$(nproc)"
done

for exe in build/win32/Trelvane.exe build/win64/Trelvane.exe; do
    echo "$exe: $(stat -c %s "$exe") bytes, stripped"
done
shipped=$(stat -c %s build/win32/Trelvane.exe)
if [ "$shipped" -gt 294912 ]; then
    echo "build/win32/Trelvane.exe is $shipped bytes, more than 294912" >&2
    exit 1
fi
