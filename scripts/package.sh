#!/usr/bin/env bash
# Builds what users install: the Debian package of the Linux program in release/ and the
# Windows release folder release/windows/ with the 32-bit Trelvane.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt package
cmake -S . -B build/pkg -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/pkg -j"$(nproc)" --target trelvane
(cd build/pkg && cpack -G DEB >/dev/null)
mkdir -p release
rm -f release/trelvane_*.deb
cp build/pkg/trelvane_*_amd64.deb release/
echo "Linux package: $(ls release/trelvane_*_amd64.deb)"

bash scripts/build-win32.sh >/dev/null
rm -rf release/windows
mkdir -p release/windows
i686-w64-mingw32-strip -o release/windows/Trelvane.exe build/win32/Trelvane.exe
cp packaging/windows-readme.txt release/windows/README.txt
echo "Windows release: release/windows/ ($(stat -c %s release/windows/Trelvane.exe) bytes)"
