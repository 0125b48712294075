#!/usr/bin/env bash
# Regenerates the game's sounds in assets/: the background loop bgm2.mp3 and
# the button click ClickSE.wav. Deterministic: the same tools give the same bytes.
# Needs python3 and lame (Debian packages python3, lame).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in python3 lame; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_assets.sh: '$tool' is missing (apt-get install $tool)" >&2
    exit 1
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p assets

python3 scripts/make_sounds.py music "$tmp/bgm2.wav"
# Mono, 22050 Hz, constant 64 kbit/s: small, and seekable by time.
lame --quiet --nohist -m m -b 64 --cbr -q 2 "$tmp/bgm2.wav" "$tmp/bgm2.mp3"
mv "$tmp/bgm2.mp3" assets/bgm2.mp3

python3 scripts/make_sounds.py click "$tmp/ClickSE.wav"
mv "$tmp/ClickSE.wav" assets/ClickSE.wav

ls -l assets/bgm2.mp3 assets/ClickSE.wav
