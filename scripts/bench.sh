#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to the benchmark
# program (e.g. --benchmark_filter=Render).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)" --target dressup-bench
exec build/bench/dressup-bench --benchmark_counters_tabular=true "$@"
