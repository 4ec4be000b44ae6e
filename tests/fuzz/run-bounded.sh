#!/bin/sh
# run-bounded.sh FUZZER CORPUS RUNS: a bounded, repeatable fuzz run. New inputs go to a
# temporary folder (removed afterwards), so the committed corpus stays as it is.
set -eu
fuzzer=$1 corpus=$2 runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -runs="$runs" -max_len=4096 -seed=1 "$scratch" "$corpus"
