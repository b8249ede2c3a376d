#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; no test is built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt
cmake --preset run
cmake --build --preset run -j"$(nproc)"
exec build/run/trelvane
