#!/usr/bin/env bash
# run.sh BUILD_DIR: runs the benchmarks built in BUILD_DIR, prints one table and writes
# BUILD_DIR/bench.json. `make bench` runs it inside scripts/test-env.sh.
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)

micro="$build/bench-micro.json"
echo "Running the micro benchmarks (about a minute)..."
# Five repetitions; the table shows their median, which a busy machine disturbs least.
"$build/bench/tovani_bench_micro" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 >"$micro"

python3 "$here/report.py" "$build/bench.json" "$micro"
