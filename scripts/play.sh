#!/usr/bin/env bash
# Builds the game (Release) and plays it in a window; arguments go to the game
# (see build/play/dressup --help). Without a display it runs the demo scenario
# headless instead and says where its screenshot went.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
build_play dressup dressup-scenario

no_display=3
rc=0
build/play/dressup "$@" || rc=$?
if [ "$rc" -ne "$no_display" ]; then exit "$rc"; fi

echo "play.sh: no display here, so the demo scenario runs headless instead" >&2
# The scenario writes its screenshot relative to where it runs: keep it in the build folder.
cd build/play
"$root/scripts/scenario" "$root/tests/scenarios/demo.scn"
echo "play.sh: the demo's last screen is $root/build/play/demo.png" >&2
