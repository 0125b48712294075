#!/usr/bin/env bash
# Builds the game (Release) and plays it in a window; arguments go to the game
# (see build/play/dressup --help). Without a display it runs the demo scenario
# headless instead, writing a screenshot of its last screen.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
build_play dressup dressup-scenario

no_display=3
# Without a display the game says why and exits with 3; the hint it adds, to
# run the demo, is left out: this script runs the demo itself.
exec 3>&1
set +e
build/play/dressup "$@" 2>&1 1>&3 3>&- | grep --line-buffered -v '^to see the game without a window: ' >&2 3>&-
rc=${PIPESTATUS[0]}
set -e
exec 3>&-
if [ "$rc" -ne "$no_display" ]; then exit "$rc"; fi

echo "play.sh: running the demo scenario (tests/scenarios/demo.scn) headless instead; its last screen is written to $root/build/play/demo.png" >&2
# The scenario writes its screenshot relative to where it runs: keep it in the build folder.
cd build/play
"$root/scripts/scenario" "$root/tests/scenarios/demo.scn"
