#!/usr/bin/env bash
# Makes the headless pictures in docs/screenshots/ again: runs
# docs/screenshots/screenshots.scn from that folder (scripts/scenario builds the
# runner when it must), then the desktop game for a notice: a store that cannot
# be made (a file stands where its folder goes), said over the stage. The game
# runs there as a player's would, its home a folder this script makes and
# removes, so the picture does not change from run to run. The pictures of real
# windows are made by scripts/window-screenshots.sh.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build_play dressup dressup-scenario >/dev/null
cd "$root/docs/screenshots"
mkdir -p rows worn
"$root/scripts/scenario" screenshots.scn
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/player"
mkdir -p "$home/.local/share"
echo "a file where the store's folder should be" > "$home/.local/share/app.dressup.game"
HOME="$home" "$root/build/play/dressup" --headless --frames 40 --store-dir "$home/.local/share/app.dressup.game" \
  --screenshot notice.png 2>/dev/null
echo "screenshots.sh: $(ls -1 *.png | wc -l) pictures in docs/screenshots/, $(ls -1 rows/*.png | wc -l) rows in docs/screenshots/rows/" >&2
