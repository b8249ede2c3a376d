#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/linux -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVANE_WERROR=ON
cmake --build build/linux -j"$(nproc)"
ctest --test-dir build/linux --output-on-failure -j"$(nproc)" --timeout 300
[ ! -x scripts/test-qt-x11.sh ] || scripts/test-qt-x11.sh build/linux
scripts/test-reliability-x11.sh build/linux 60
scripts/test-probe-thread-x11.sh build/linux
[ ! -x scripts/test-win32.sh ] || scripts/test-win32.sh
scripts/test-package.sh
