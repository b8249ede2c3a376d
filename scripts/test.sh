#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test suite and fuzzes for two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset linux
cmake --build --preset linux -j"$(nproc)"
ctest --preset linux -j"$(nproc)"
# Through bash, so that a script that lost its executable bit still runs instead of being
# skipped, and one that is missing fails the run.
bash scripts/test-win32.sh
bash scripts/test-package.sh
FUZZ_SECONDS=120 bash scripts/fuzz.sh
