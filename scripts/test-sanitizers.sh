#!/usr/bin/env bash
# Builds the Linux suites with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh core qt
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTRELVANE_WERROR=ON -DTRELVANE_SANITIZE=ON
cmake --build build/sanitize -j"$(nproc)"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The end-to-end suites drive the release program in scripts/test.sh; a sanitized program
# under a tracer or a hung mount says more about the sanitizer than about the program.
ctest --test-dir build/sanitize --output-on-failure -j"$(nproc)" --timeout 600 -LE e2e

# The reading thread's suites once more under ThreadSanitizer: a race between the window's
# thread and the reading thread shows in no other build.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DTRELVANE_WERROR=ON -DTRELVANE_SANITIZE_THREAD=ON
cmake --build build/tsan -j"$(nproc)" --target trelvane_core_tests trelvane_qt_probe_thread_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j"$(nproc)" \
    --timeout 600 -LE e2e -R '^(ProbeThread|ProbeSchedule)|^trelvane_qt_probe_thread_tests$'
