#!/usr/bin/env bash
# What the game's window shows while it is made larger step by step: under a
# virtual X screen (Xvfb) with a window manager (openbox), the desktop game's
# window is grown a few pixels at a time through the window manager, as a drag
# of its edge does, and the screen is photographed with ImageMagick's `import`
# right after each step. The area a step uncovers shows what the window system
# puts there until the game has drawn the window at its new size; the pictures
# with a white strip in them are counted (a strip: at least 4 neighbouring
# columns, or rows, of the screen with 150 or more pure white pixels each; the
# game draws no such white).
#   scripts/window-grow.sh [STEPS]     STEPS steps (42) of 20 px to the right, on 1920 x 1080
# SCREEN=WxH, DX and DY (pixels a step: 20 and 0) choose the screen and the
# steps. HOLD=1 stops the game (SIGSTOP) over each step and its picture, so
# that every picture shows what the window system alone shows there. KEEP=DIR
# keeps the pictures in DIR. GAME=PROGRAM runs another build of the game.
# Prints the pictures with a strip, then how many there were.
# Installs what it needs (Debian packages) and builds build/play when it must.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
steps=${1:-42}
dx=${DX:-20} dy=${DY:-0}
install_packages xvfb openbox xdotool imagemagick x11-utils
[ -n "${GAME:-}" ] || build_play dressup >/dev/null
game_program=${GAME:-$root/build/play/dressup}

work_folder
virtual_screen "${SCREEN:-1920x1080}"
DISPLAY="$screen" "$game_program" --store-dir "$work/store" --share-dir "$work/share" >"$work/game.log" 2>&1 & game=$!
pids+=("$game")
wid=$(game_window)
sleep 2.5  # the first frames
# from the screen's top left corner, so that it has room to grow
DISPLAY="$screen" xdotool windowmove "$wid" 0 0
sleep 0.5
read -r w h < <(DISPLAY="$screen" xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
mkdir -p "$work/pictures"
hold=${HOLD:-0}
for i in $(seq "$steps"); do
  if [ "$hold" = 1 ]; then kill -STOP "$game"; fi
  DISPLAY="$screen" xdotool windowsize "$wid" $((w + i * dx)) $((h + i * dy))
  if [ "$hold" = 1 ]; then sleep 0.3; fi
  DISPLAY="$screen" import -window root "$work/pictures/$(printf 'step-%02d' "$i").png"
  if [ "$hold" = 1 ]; then
    kill -CONT "$game"
    sleep 0.3
  fi
done
read -r w2 h2 < <(DISPLAY="$screen" xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
kill "$game"
wait "$game" 2>/dev/null || true
end_screen
echo "window-grow.sh: the window went from ${w}x$h to ${w2}x$h2 in $steps steps" >&2
if [ -n "${KEEP:-}" ]; then
  mkdir -p "$KEEP"
  cp "$work/pictures/"*.png "$KEEP/"
fi

python3 - "$work/pictures" <<'PY'
import os, subprocess, sys

def white_counts(picture, size):
    """Pure white pixels of each column (size "Wx1") or row ("1xH") of the picture."""
    out = subprocess.run(["convert", picture, "-fill", "black", "+opaque", "white", "-fill", "white", "-opaque", "white",
                          "-colorspace", "gray", "-depth", "16", "-scale", size + "!", "txt:-"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    values = []
    for line in out[1:]:
        # "X,Y: (V,V,V) ..." with V of 65535 the share of white
        values.append(int(line.split("(")[1].split(",")[0].split(")")[0]) / 65535)
    return values

def strips(counts, length):
    """Runs of 4 or more neighbours with 150 or more white pixels each, as (first, last)."""
    out, start = [], None
    for i, share in enumerate(counts + [0]):
        if share * length >= 150:
            start = i if start is None else start
        elif start is not None:
            if i - start >= 4:
                out.append((start, i - 1))
            start = None
    return out

folder = sys.argv[1]
pictures = sorted(os.listdir(folder))
seen = 0
for name in pictures:
    path = os.path.join(folder, name)
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
    columns, rows = strips(white_counts(path, f"{w}x1"), h), strips(white_counts(path, f"1x{h}"), w)
    if columns or rows:
        seen += 1
        print(f"{name}: white columns {columns or 'none'}, rows {rows or 'none'}")
print(f"{seen} of {len(pictures)} pictures show a white strip")
PY
