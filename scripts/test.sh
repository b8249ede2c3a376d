#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every suite through one ctest call:
# the core and Qt suites, the end-to-end ones, the Windows suites under wine, the package's
# and the fuzzers (the linux preset). Each suite's own count follows ctest's.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset linux
cmake --build --preset linux -j"$(nproc)"
status=0
ctest --preset linux -j"$(nproc)" || status=$?
# The count of each suite that counts its own checks (pytest's, the wine and package
# scripts', the fuzzers'), from ctest's log of this run.
log=build/linux/Testing/Temporary/LastTest.log
if [ -f "$log" ]; then
    echo "Suites' own counts:"
    awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 }
         /^[0-9]+ (passed|failed)|^[a-z][A-Za-z0-9_+-]*: ([0-9]+ passed, [0-9]+ failed|[0-9]+ targets ran)/ {
             print "    " name ": " $0 }' "$log"
fi
exit "$status"
