#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; no test is built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build/run -j"$(nproc)" --target trelvane
exec build/run/trelvane
