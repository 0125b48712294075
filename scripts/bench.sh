#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to the benchmark
# program (e.g. --benchmark_filter=Render).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build_bench dressup-bench
exec "$root/build/bench/dressup-bench" --benchmark_counters_tabular=true "$@"
