#!/usr/bin/env bash
# Builds the Linux suites with AddressSanitizer and UndefinedBehaviorSanitizer and runs them,
# then the reading thread's suites with ThreadSanitizer: a race between the window's thread
# and the reading thread shows in no other build. The end-to-end suites drive the release
# program in scripts/test.sh; a sanitized program under a tracer or a hung mount says more
# about the sanitizer than about the program. The presets say what each build holds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt
for preset in sanitize tsan; do
    cmake --preset $preset
    cmake --build --preset $preset -j"$(nproc)"
    ctest --preset $preset -j"$(nproc)"
done
