#!/usr/bin/env bash
# Compares the benchmarks of an earlier commit with those of the working tree in one run:
#   scripts/bench-against.sh [REV] [BENCHMARK ARGUMENTS...]
# REV is checked out in a temporary worktree that gets this tree's bench/ folder, so that both
# runs measure with the same benchmark code and print the same table; REV's code must still
# build with it. Without REV, the commit before: HEAD when the working tree has changes of its
# own, else HEAD's parent. The other arguments go to both runs (--benchmark_filter=RoundTrip,
# say). Both builds use $JOBS parallel jobs (all processors when unset).
set -euo pipefail

root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
if [[ $# -ge 1 && $1 != -* ]]; then
    rev=$1
    shift
elif git -C "$root" diff --quiet HEAD; then
    rev=HEAD~1
else
    rev=HEAD
fi
if ! commit=$(git -C "$root" rev-parse --verify --quiet "$rev^{commit}"); then
    echo "$0: not a commit of this repository: $rev" >&2
    exit 2
fi
short=$(git -C "$root" rev-parse --short "$commit")
jobs=${JOBS:-$(nproc)}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-bench-against-XXXXXX")
tree=$scratch/tree
# The worktree goes on every way out, a failed build too; its build folder lies beside it.
cleanup() {
    if [[ -d $tree ]]; then
        git -C "$root" worktree remove --force "$tree" || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

git -C "$root" worktree add --detach --quiet "$tree" "$commit"
rm -rf "$tree/bench"
cp -R "$root/bench" "$tree/bench"

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_BENCH=ON -DZELVO_TESTS=OFF)
# The desktop host is not measured: left out wherever the commit can leave it out.
if grep -rqs --include=CMakeLists.txt 'option(ZELVO_GUI' "$tree"; then
    options+=(-DZELVO_GUI=OFF)
fi
cmake -S "$tree" -B "$scratch/build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$scratch/build" --target zelvo_bench -j "$jobs"

# The working tree is measured in its usual build folder, configured as `make build` does.
if [[ ! -f $root/build/build.ninja ]]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$root/build" --target zelvo_bench -j "$jobs"

echo "== before: $rev $short"
"$scratch/build/bench/zelvo_bench" "$@"
echo "== after: working tree"
"$root/build/bench/zelvo_bench" "$@"
