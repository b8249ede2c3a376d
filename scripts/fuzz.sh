#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them for a bounded time on a copy of the
# checked-in seed corpus: FUZZ_SECONDS (120 by default) for the whole run, shared evenly
# between the targets, each given at least one second. Fails on any crash, hang or sanitizer
# report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-120}
# target:corpus folder
pairs=(SizeTextFuzz:size ProbeFuzz:probe Utf16Fuzz:utf16 CommandLineFuzz:command_line
    DropFuzz:drop)
each=$((seconds / ${#pairs[@]}))
[ "$each" -ge 1 ] || each=1

scripts/setup.sh core qt fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${pairs[@]%%:*}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The probe fuzzer's scratch folders go there too, apart from any other run's.
export TMPDIR=$work
for pair in "${pairs[@]}"; do
    target=${pair%%:*}
    corpus=$work/${pair##*:}
    cp -r "tests/fuzz/corpus/${pair##*:}" "$corpus"
    echo "fuzzing $target for ${each}s"
    if ! build/fuzz/tests/fuzz/$target "$corpus" -max_total_time="$each" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 \
        >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log" >&2
        echo "fuzz: $target failed" >&2
        exit 1
    fi
    grep -E 'stat::number_of_executed_units|cov: ' "$work/$target.log" | tail -n 2
done
echo "fuzz: ${#pairs[@]} targets ran ${each}s each without a finding"
