#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build folder for a bounded time on its seed corpus.
# Usage: fuzz/run-fuzzers.sh BUILD_FOLDER SECONDS [SEED]
# With a SEED the inputs follow the same sequence on every run (make test uses one, so a test
# run does not pass or fail by chance); without one libFuzzer picks a new seed.
# Seeds are the module fixtures of tests/data (crash fixtures in tests/data/fuzz included); new
# inputs go to BUILD_FOLDER/corpus/<target>, a crash to BUILD_FOLDER/artifacts.
set -euo pipefail
build=${1:?build folder}
seconds=${2:?seconds per target}
seed_flag=()
[ -n "${3:-}" ] && seed_flag=(-seed="$3")
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts" "$build/logs"
status=0
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $build/fuzz" >&2
    exit 1
fi
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus"
    # The module target reads whole files; the line and tag targets need less.
    max_len=8192
    [ "$name" = fuzz_module ] && max_len=65536
    if "$target" -max_total_time="$seconds" "${seed_flag[@]}" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -dict="$root/fuzz/zelvo.dict" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$corpus" "$root/tests/data" >"$log" 2>&1; then
        runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        echo "$name: ${runs:-?} inputs in ${seconds}s, no fault"
    else
        status=1
        echo "$name: FAULT (log: $log)" >&2
        grep -E 'fuzz check failed|ERROR:|SUMMARY:|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    fi
done
exit $status
