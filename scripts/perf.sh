#!/usr/bin/env bash
# The cost measurements: see bench/measure.sh. Usage: scripts/perf.sh [seconds per pass] [report file]
exec "$(dirname "$0")/../bench/measure.sh" "$@"
