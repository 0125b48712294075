#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/ again: runs docs/screenshots/screenshots.scn
# headless from that folder (scripts/scenario builds the runner when it must).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/docs/screenshots"
"$root/scripts/scenario" screenshots.scn
echo "screenshots.sh: $(ls -1 *.png | wc -l) pictures in docs/screenshots/" >&2
