#!/bin/sh
# run-long.sh FUZZ_DIR CORPUS_ROOT RUNS SECONDS: each fuzz target in FUZZ_DIR for RUNS inputs
# (at most SECONDS each, 0 for no limit) from its corpus in CORPUS_ROOT/<target>; the inputs
# that reach new code are merged into that corpus, and a crash stops the run.
set -eu
dir=$1 root=$2 runs=$3 seconds=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for corpus in "$root"/*/; do
    target=$(basename "$corpus")
    mkdir -p "$scratch/$target"
    echo "fuzz: $target, $runs inputs"
    ASAN_OPTIONS=detect_leaks=0 "$dir/$target" -runs="$runs" -max_total_time="$seconds" \
        -max_len=4096 -print_final_stats=1 \
        "$scratch/$target" "$corpus"
    ASAN_OPTIONS=detect_leaks=0 "$dir/$target" -merge=1 -max_len=4096 "$corpus" "$scratch/$target"
done
