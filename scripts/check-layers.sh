#!/usr/bin/env bash
# Checks that each layer links exactly the layers its sources include:
#   scripts/check-layers.sh SOURCES LINKS
# SOURCES holds a folder per layer; LINKS has a line per layer, "name: linked layers...", as the
# build writes it (layers.txt in the build folder). An include of another layer's folder
# ("model/clsModule.h") needs that layer linked; a layer linked and never included is a link too
# many. Prints each difference and exits 1 when there is one.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 SOURCES LINKS" >&2
    exit 2
fi
sources=$1
links=$2

declare -A linked
while IFS=: read -r layer below; do
    linked[$layer]=$(tr ' ' '\n' <<<"$below" | sed '/^$/d' | sort -u)
done <"$links"

status=0
for layer in $(printf '%s\n' "${!linked[@]}" | sort); do
    included=$(find "$sources/$layer" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) -exec cat {} + |
        sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)/.*|\1|p' |
        { grep -vx "$layer" || true; } | sort -u |
        while read -r folder; do
            if [[ -n ${linked[$folder]+set} ]]; then echo "$folder"; fi
        done)
    for missing in $(comm -23 <(echo "$included") <(echo "${linked[$layer]}")); do
        echo "$layer includes $missing/ without linking it"
        status=1
    done
    for unused in $(comm -13 <(echo "$included") <(echo "${linked[$layer]}")); do
        echo "$layer links $unused without including any of it"
        status=1
    done
done
exit $status
