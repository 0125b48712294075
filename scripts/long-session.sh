#!/usr/bin/env bash
# A long session of the desktop game in a real window, to watch its memory:
# under a virtual X screen (Xvfb, 1920 x 1080) with a window manager (openbox),
# xdotool taps, swipes and turns the wheel at random places, resizes the
# window (360 x 640 to 1200 x 1050) and switches fullscreen on and off, for
# MINUTES (default 6). Every ten seconds it prints the game's resident memory
# in MiB, split by what the pages belong to (/proc/PID/smaps): the heap (brk),
# other anonymous memory (large allocations, the bitmaps' blocks, thread
# stacks), the GL stack's libraries (Mesa, LLVM), the other libraries, and
# shared memory (the picture handed to the X server).
#
# usage: scripts/long-session.sh [MINUTES] [SEED]; the environment goes to the
# game (e.g. SDL_RENDER_DRIVER=software for SDL's own renderer instead of GL).
# Installs what it needs (Debian packages) and builds build/play when it must.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
minutes=${1:-6}
seed=${2:-7}
install_packages xvfb openbox xdotool x11-utils
build_play dressup >/dev/null

work_folder
virtual_screen 1920x1080
# no browser on this screen: a link tapped finds no program for it
DISPLAY="$screen" BROWSER=false "$root/build/play/dressup" --store-dir "$work/store" --share-dir "$work/share" \
  >"$work/game.log" 2>&1 & game=$!
pids+=("$game")
DISPLAY="$screen" SCRIPTS="$root/scripts" python3 - "$game" "$minutes" "$seed" <<'PY'
import os, random, re, subprocess, sys, time
pid, minutes, seed = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
sys.path.insert(0, os.environ["SCRIPTS"])
import game_window
from game_window import sh, find_window
wid = find_window()
def size(): return game_window.size(wid)
KINDS = ("heap", "anon", "gl-libs", "libs", "shm")
GL = ("/dri/", "libLLVM", "libgallium", "libGL", "libglapi", "libEGL", "libGLX")
def memory():
    kinds, cur = dict.fromkeys(KINDS, 0), None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    parts = line.split()
                    path = parts[5] if len(parts) > 5 else ""
                    if path == "[heap]": cur = "heap"
                    elif path == "": cur = "anon"
                    elif any(g in path for g in GL): cur = "gl-libs"
                    elif path.startswith(("/memfd", "/dev/shm", "/SYSV")): cur = "shm"
                    elif path.startswith("["): cur = None  # stack, vdso
                    else: cur = "libs"
                elif line.startswith("Rss:") and cur:
                    kinds[cur] += int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return kinds
print("seconds rss " + " ".join(KINDS) + "   (MiB)")
time.sleep(2)
start, last = time.time(), -100.0
while time.time() - start < minutes * 60:
    t = time.time() - start
    if t - last >= 10:
        k = memory()
        if k is None: sys.exit("the game ended")
        print(f"{t:7.0f} {sum(k.values()) / 1024:5.1f} " + " ".join(f"{k[x] / 1024:5.1f}" for x in KINDS), flush=True)
        last = t
    w, h = size()
    r = rng.random()
    if r < 0.55:  # a tap
        sh("xdotool", "mousemove", "--window", wid, str(rng.randrange(w)), str(rng.randrange(h)), "click", "1")
    elif r < 0.70:  # a swipe
        x, y = rng.randrange(w), rng.randrange(h)
        sh("xdotool", "mousemove", "--window", wid, str(x), str(y), "mousedown", "1", "mousemove", "--window", wid,
           str(max(0, min(w - 1, x + rng.randint(-300, 300)))), str(y), "mouseup", "1")
    elif r < 0.80:  # the wheel, both ways and sideways
        sh("xdotool", "mousemove", "--window", wid, str(rng.randrange(w)), str(rng.randrange(h)), "click",
           rng.choice(["4", "5", "6", "7"]))
    elif r < 0.93:  # a resize
        sh("xdotool", "windowsize", wid, str(rng.randint(360, 1200)), str(rng.randint(640, 1050)))
    else:  # fullscreen and back (F11)
        sh("xdotool", "windowactivate", "--sync", wid)
        sh("xdotool", "key", "F11")
    time.sleep(rng.uniform(0.05, 0.4))
PY
