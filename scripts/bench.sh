#!/usr/bin/env bash
# Builds and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh core
cmake --preset bench
cmake --build --preset bench -j"$(nproc)"
build/bench/bench/trelvane_bench_size "$@"
