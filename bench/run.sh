#!/usr/bin/env bash
# run.sh BUILD_DIR: runs the benchmarks built in BUILD_DIR, prints one table and writes
# BUILD_DIR/bench.json. `make bench` runs it inside scripts/test-env.sh (the process
# benchmarks need its X server). BENCH_RUNS (3, 0 skips them), BENCH_WINDOW (60 s) and
# BENCH_SETTLE (10 s) shape the process benchmarks; see bench/process.py.
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)

micro="$build/bench-micro.json"
echo "Running the micro benchmarks (about a minute)..."
# Five repetitions; the table shows their median, which a busy machine disturbs least.
"$build/bench/tovani_bench_micro" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 >"$micro"

sources=("$micro")
if [ "${BENCH_RUNS:-3}" != 0 ]; then
    process="$build/bench-process.json"
    # The system python: python3-dbusmock and the dbus module live there.
    /usr/bin/python3 "$here/process.py" "$build" "$process"
    sources+=("$process")
fi

python3 "$here/report.py" "$build/bench.json" "${sources[@]}"
