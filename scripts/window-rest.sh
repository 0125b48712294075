#!/usr/bin/env bash
# What the game costs at rest in a real window: under a virtual X screen
# (Xvfb) with a window manager (openbox), the desktop game is left untouched on
# its start screen, or with the eye window opened from the menu, and the whole
# process's CPU time (utime + stime of /proc/PID/stat) is read over 20 seconds
# of its loop, with the presents the loop made meanwhile (DRESSUP_LOOP_STATS=1).
# Prints one line per run: screen, state, window size, CPU % of one core,
# presents per second.
#   scripts/window-rest.sh [RUNS]     each of the four cases RUNS times (1)
# SCREENS="1366x768 1080x1920" and STATES="start window" choose the cases.
# Installs what it needs (Debian packages) and builds build/play when it must.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
runs=${1:-1}
install_packages xvfb openbox xdotool x11-utils
build_play dressup >/dev/null

work_folder
tck=$(getconf CLK_TCK)

# The loop's lines so far.
lines() { grep -c '^loop: ' "$work/err.log" || true; }
# Waits for the loop's next line; prints its count of presents.
next_line() {
  local n; n=$(lines)
  while [ "$(lines)" -le "$n" ]; do sleep 0.05; done
  grep '^loop: ' "$work/err.log" | tail -1 | sed -E 's/.* ([0-9]+) presents;.*/\1/'
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

one() {
  local size=$1 state=$2
  virtual_screen "$size"
  rm -rf "$work/store" "$work/share"
  DISPLAY="$screen" DRESSUP_LOOP_STATS=1 "$root/build/play/dressup" --store-dir "$work/store" --share-dir "$work/share" \
    >"$work/out.log" 2>"$work/err.log" & local game=$!
  local wid
  wid=$(game_window)
  local w h
  read -r w h < <(DISPLAY="$screen" xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
  if [ "$state" = window ]; then
    sleep 2
    # the menu's eye tab, at stage point (73, 950)
    local xy
    xy=$(awk -v w="$w" -v h="$h" 'BEGIN{s = w / 640 < h / 1138 ? w / 640 : h / 1138;
         printf "%d %d", (w - 640 * s) / 2 + 73 * s, (h - 1138 * s) / 2 + 950 * s}')
    # shellcheck disable=SC2086
    DISPLAY="$screen" xdotool mousemove --window "$wid" $xy click 1
  fi
  # settled: from one of the loop's lines to the fourth after it, 20 seconds of its clock
  next_line >/dev/null
  local p0 t0 p1 t1
  p0=$(next_line); t0=$(cpu_ticks "$game")
  for _ in 1 2 3; do next_line >/dev/null; done
  p1=$(next_line); t1=$(cpu_ticks "$game")
  kill "$game"; wait "$game" 2>/dev/null || true
  end_screen
  awk -v s="$size" -v st="$state" -v w="$w" -v h="$h" -v c=$((t1 - t0)) -v t="$tck" -v p=$((p1 - p0)) \
    'BEGIN{printf "screen=%s state=%s window=%dx%d cpu_percent=%.2f presents_per_s=%.2f\n", s, st, w, h, c / (20 * t) * 100, p / 20}'
}

for _ in $(seq "$runs"); do
  for size in ${SCREENS:-1366x768 1080x1920}; do
    for state in ${STATES:-start window}; do one "$size" "$state"; done
  done
done
