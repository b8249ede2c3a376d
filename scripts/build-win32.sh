#!/usr/bin/env bash
# Builds the Windows program twice with mingw-w64, each with its tests: i686, the program as
# shipped, in build/win32, and x86_64 in build/win64. Both run here under wine. Both are
# built for size, tests included, so that the tests try the code as shipped. Prints the
# stripped sizes and fails when the shipped file outgrows 288 KiB.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core win32
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DTRELVANE_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build/win32 -j"$(nproc)"
cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DTRELVANE_WERROR=ON >/dev/null
cmake --build build/win64 -j"$(nproc)"

for exe in build/win32/Trelvane.exe build/win64/Trelvane.exe; do
    echo "$exe: $(stat -c %s "$exe") bytes, stripped"
done
shipped=$(stat -c %s build/win32/Trelvane.exe)
if [ "$shipped" -gt 294912 ]; then
    echo "build/win32/Trelvane.exe is $shipped bytes, more than 294912" >&2
    exit 1
fi
