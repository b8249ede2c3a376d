#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt
cmake -S . -B build/linux -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/linux -j"$(nproc)"
if [ -x build/linux/trelvane ]; then
    exec build/linux/trelvane
fi
echo "Built the core library and its tests; the desktop program is not part of this build yet."
