#!/usr/bin/env bash
# Takes the pictures of the game in a real window: under a virtual X screen
# (Xvfb) with a window manager (openbox), the desktop game is driven by
# xdotool and photographed with ImageMagick's `import`. Writes into
# docs/screenshots/:
#   desktop-1366x768.png             the window on a 1366 x 768 screen, a link that could not be opened said
#   desktop-1920x1080-fullscreen.png fullscreen on 1920 x 1080, the web advertisement panel open
#   interstitial.png                 the simulated interstitial after the third window change, 1366 x 768
# Installs what it needs (Debian packages) and builds build/play when it must.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
install_packages xvfb openbox xdotool imagemagick x11-utils wmctrl
build_play dressup >/dev/null

out="${SCREENSHOTS_DIR:-$root/docs/screenshots}"
work_folder

# screen WxH PICTURE STEPS...: one run of the game on a screen of its own
shot() {
  local size=$1 picture=$2; shift 2
  virtual_screen "$size"
  rm -rf "$work/store" "$work/share"
  # no browser on this screen: xdg-open finds no program for a link
  DISPLAY="$screen" BROWSER=false "$root/build/play/dressup" --store-dir "$work/store" --share-dir "$work/share" \
    >"$work/game.log" 2>&1 & local game=$!
  DISPLAY="$screen" SCRIPTS="$root/scripts" python3 - "$work/$picture" "$@" <<'PY'
import os, subprocess, sys, time
sys.path.insert(0, os.environ["SCRIPTS"])
import game_window
from game_window import sh, find_window
picture, steps = sys.argv[1], sys.argv[2:]
wid = find_window()
def size(): return game_window.size(wid)
def at(x, y):  # stage point -> window pixel: the stage fills the window's height or width, centred
    w, h = size()
    s = min(w / 640, h / 1138)
    return int((w - 640 * s) / 2 + x * s), int((h - 1138 * s) / 2 + y * s)
time.sleep(2.5)  # the first frames, and the simulated ads load
for step in steps:
    kind, _, arg = step.partition(":")
    if kind == "tap":
        x, y = map(float, arg.split(","))
        wx, wy = at(x, y)
        sh("xdotool", "mousemove", "--window", wid, str(wx), str(wy), "click", "1")
        time.sleep(0.3)
    elif kind == "key":
        sh("xdotool", "windowactivate", "--sync", wid); sh("xdotool", "key", arg); time.sleep(0.8)
    elif kind == "wait":
        time.sleep(float(arg))
    elif kind == "screen":
        sh("import", "-window", "root", picture)
    elif kind == "window":
        sh("import", "-window", wid, picture)
PY
  DISPLAY="$screen" wmctrl -c "Dress Up" || kill "$game"
  wait "$game" || true
  end_screen
  cp "$work/$picture" "$out/$picture"
  echo "window-screenshots.sh: $out/$picture" >&2
}

# stage points of the shell and the menu (640 x 1138 stage)
privacy=575,130; ads=65,130; eyes=73,950; tops=213,1000; bottoms=563,1000; scenery=423,1095
shot 1366x768 desktop-1366x768.png tap:$privacy wait:1.2 screen
shot 1920x1080 desktop-1920x1080-fullscreen.png key:F11 tap:$scenery wait:0.5 tap:$ads wait:0.8 screen
# the third window change brings the interstitial, after a lead-in of a second
shot 1366x768 interstitial.png tap:$eyes wait:0.3 tap:$tops wait:0.3 tap:$bottoms wait:2 window
