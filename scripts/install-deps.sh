#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev nlohmann-json3-dev libattr1-dev qt6-base-dev
          patch)
# The desktop's fonts: made to the period's metrics, and the engine that reads their widths.
packages+=(fonts-wine fonts-liberation libfreetype-dev pkg-config)
# Fonts that draw the pictures of Chinese, Japanese, Korean and Thai forms.
packages+=(fonts-wqy-microhei fonts-thai-tlwg)
# `make package` (and its test): the package's dependency list and the programs' file types.
packages+=(dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
