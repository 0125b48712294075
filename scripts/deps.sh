#!/usr/bin/env bash
# Installs the Debian packages the build needs, where they are missing.
# As root directly, through sudo otherwise.
set -euo pipefail

packages=(build-essential clang libclang-rt-14-dev cmake pkg-config libgtest-dev libgmock-dev libsqlite3-dev
          libsdl2-dev libsdl2-mixer-dev libbenchmark-dev
          libcairo2-dev zlib1g-dev fonts-quicksand xdg-utils)
if [ "${1:-}" = "--list" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
