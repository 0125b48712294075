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
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes=${1:-6}
seed=${2:-7}
need=(xvfb openbox xdotool x11-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  echo "installing: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
bash "$root/scripts/deps.sh" >&2
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF >/dev/null
cmake --build "$root/build/play" -j"$(nproc)" --target dressup >/dev/null

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
d=$((150 + RANDOM % 100))
Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
sleep 1
DISPLAY=":$d" openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
# no browser on this screen: a link tapped finds no program for it
DISPLAY=":$d" BROWSER=false "$root/build/play/dressup" --store-dir "$work/store" --share-dir "$work/share" \
  >"$work/game.log" 2>&1 & game=$!
pids+=("$game")
DISPLAY=":$d" python3 - "$game" "$minutes" "$seed" <<'PY'
import random, re, subprocess, sys, time
pid, minutes, seed = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
def sh(*a): return subprocess.run(a, capture_output=True, text=True).stdout.strip()
wid = None
for _ in range(400):
    out = sh("xdotool", "search", "--name", "Dress Up")
    if out: wid = out.split()[0]; break
    time.sleep(0.05)
if not wid: sys.exit("the game's window did not open")
def size():
    g = {}
    for line in sh("xwininfo", "-id", wid).splitlines():
        k, _, v = line.strip().partition(":")
        if k in ("Width", "Height"): g[k] = int(v)
    return g.get("Width", 400), g.get("Height", 700)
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
