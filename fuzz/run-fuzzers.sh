#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build folder on its seed corpus, in one of two ways:
#   fuzz/run-fuzzers.sh BUILD_FOLDER SECONDS       for SECONDS from a new seed, growing the
#                                                  corpus kept in BUILD_FOLDER/corpus/<target>
#   fuzz/run-fuzzers.sh BUILD_FOLDER --fixed SEED  a fixed number of inputs each (RUNS below) from
#                                                  SEED on a fresh corpus folder, removed after
# Either way the targets run side by side. The fixed way gives the same inputs on every run, whatever an earlier run left behind and however
# fast the machine is, so make test does not pass or fail by chance.
# Seeds are the module fixtures of tests/data (crash fixtures in tests/data/fuzz included); a crash
# goes to BUILD_FOLDER/artifacts, each target's log to BUILD_FOLDER/logs.
set -euo pipefail
given=${1:?build folder}
mode=${2:?seconds per target, or --fixed}

# Inputs per target for --fixed, in the fuzz build on one core: declarations some 12 s, module
# some 90 s, tags (whose inputs expand their text thousands of times) some two to eight minutes.
declare -A RUNS=([fuzz_declarations]=15000 [fuzz_module]=36000 [fuzz_tags]=120000)
default_runs=10000

root=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the checkout: the heap layout, and with it a fixed run, follows the spelling
# of every path the fuzzer is handed, so none names where the checkout lies.
build=$(realpath -m --relative-to="$root" "$given")
cd "$root"
mkdir -p "$build/artifacts" "$build/logs"
fixed=false
seed_flag=()
launch=()
if [ "$mode" = --fixed ]; then
    fixed=true
    seed_flag=(-seed="${3:?seed}")
    work=$(mktemp -d -t zelvo-fuzz-corpus.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    # Addresses steer a run (pointers are hashed and compared, and libFuzzer mutates with the
    # values it saw compared); without address randomisation the same seed gives the same inputs.
    setarch "$(uname -m)" -R true 2>/dev/null && launch=(setarch "$(uname -m)" -R)
    # Where the stack starts follows the size of the environment, so the targets get one of their
    # own: the clock the tag values read pinned as the tests pin it, and the symbolizer for the
    # reports of a fault.
    launch+=(env -i ZELVO_NOW=2024-03-05T14:07:09)
    symbolizer=$(command -v llvm-symbolizer || true)
    [ -n "$symbolizer" ] && launch+=(ASAN_SYMBOLIZER_PATH="$symbolizer")
else
    seconds=$mode
fi
status=0
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $given/fuzz" >&2
    exit 1
fi
# One target's run; its outcome goes to the terminal when it ends.
run_target() {
    local target=$1 name log corpus bound max_len started runs took
    name=$(basename "$target")
    log="$build/logs/$name.log"
    if $fixed; then
        corpus="$work/$name"
        # -reload=0: libFuzzer would otherwise reread the corpus folder once a second and run
        # what it finds there, at moments the clock decides.
        bound=(-runs="${RUNS[$name]:-$default_runs}" -reload=0)
    else
        corpus="$build/corpus/$name"
        bound=(-max_total_time="$seconds")
    fi
    mkdir -p "$corpus"
    # The module target reads whole files; the line and tag targets need less.
    max_len=8192
    [ "$name" = fuzz_module ] && max_len=65536
    started=$SECONDS
    if "${launch[@]}" "$target" "${bound[@]}" "${seed_flag[@]}" \
        -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -dict=fuzz/zelvo.dict \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "$corpus" tests/data >"$log" 2>&1; then
        runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        took=$((SECONDS - started))
        echo "$name: ${runs:-?} inputs in ${took}s, no fault"
    else
        echo "$name: FAULT (log: $given/logs/$name.log)" >&2
        grep -E 'fuzz check failed|ERROR:|SUMMARY:|Test unit written' "$log" >&2 || tail -20 "$log" >&2
        return 1
    fi
}

# The targets run side by side, each in a process of its own: a fixed run gives each the same
# inputs as one after the other would, and a timed run gives each the whole time.
pids=()
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    run_target "$target" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
