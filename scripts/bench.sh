#!/usr/bin/env bash
# Builds and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh core
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTRELVANE_BENCH=ON -DTRELVANE_QT=OFF -DBUILD_TESTING=OFF
cmake --build build/bench -j"$(nproc)" --target trelvane_bench_size
build/bench/bench/trelvane_bench_size "$@"
