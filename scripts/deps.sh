#!/usr/bin/env bash
# Installs the Debian packages the build needs, where they are missing.
# As root directly, through sudo otherwise. --list prints them.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

packages=(build-essential clang libclang-rt-14-dev cmake pkg-config libgtest-dev libgmock-dev libsqlite3-dev
          libsdl2-dev libsdl2-mixer-dev libx11-dev libbenchmark-dev
          libcairo2-dev zlib1g-dev fonts-quicksand xdg-utils)
if [ "${1:-}" = "--list" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi
install_packages "${packages[@]}"
