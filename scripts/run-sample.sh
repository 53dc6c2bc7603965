#!/usr/bin/env bash
# The main job of `make run`, on the built programs in the given build folder.
set -euo pipefail
build=${1:-build}
"$build/src/cli/Zelvo32" --version
