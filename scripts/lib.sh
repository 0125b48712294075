# What the scripts share; sourced, never run: `. "$(dirname "$0")/lib.sh"`.
# Sets $root (the project's folder) and gives the steps every script takes the
# same way: installing Debian packages, building the play build and the
# benchmarks.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# install_packages PACKAGE...: the Debian packages of the list that are
# missing, installed as root directly or through sudo otherwise.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# quiet_build DIR TARGET...: builds the targets in DIR without the compiler's
# lines: a line when it starts and one when it ends, and on a terminal a count
# of how far it is between them; the whole log only when the build fails.
quiet_build() {
  local dir=$1 what log pid rc=0 pct start=$SECONDS
  shift
  what=$(basename "$0")
  log=$(mktemp)
  echo "$what: building ${dir#"$root"/} ($*)" >&2
  cmake --build "$dir" -j"$(nproc)" --target "$@" >"$log" 2>&1 &
  pid=$!
  if [ -t 2 ]; then
    while kill -0 "$pid" 2>/dev/null; do
      pct=$(grep -o '^\[ *[0-9]*%\]' "$log" | tr -dc '0-9\n' | sort -n | tail -1 || true)
      printf '\r%s: %s%% built ' "$what" "${pct:-0}" >&2
      sleep 0.5
    done
    printf '\r\033[K' >&2
  fi
  wait "$pid" || rc=$?
  if [ "$rc" -ne 0 ]; then
    cat "$log" >&2
    rm -f "$log"
    echo "$what: the build in ${dir#"$root"/} failed" >&2
    return "$rc"
  fi
  rm -f "$log"
  echo "$what: built in $((SECONDS - start)) s" >&2
}

# build_play TARGET...: the build's packages, then build/play (Release, no
# tests) configured once and the targets built, quietly.
build_play() {
  bash "$root/scripts/deps.sh" >&2
  [ -f "$root/build/play/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF >/dev/null
  quiet_build "$root/build/play" "$@"
}

# build_bench TARGET...: build/bench (Release, the benchmarks) configured once
# and the targets built, quietly.
build_bench() {
  bash "$root/scripts/deps.sh" >&2
  [ -f "$root/build/bench/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=ON >/dev/null
  quiet_build "$root/build/bench" "$@"
}

# work_folder: $work, a temporary folder, and the array `pids` of processes
# the script starts; on exit those still running are ended and the folder goes.
work_folder() {
  work=$(mktemp -d)
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}

# virtual_screen WxH: a virtual X screen of that size (Xvfb) with a window
# manager (openbox) on it; sets $screen to its display (":N") and adds both
# processes to `pids` (see work_folder); end_screen ends them.
virtual_screen() {
  local d=$((90 + RANDOM % 400))
  Xvfb ":$d" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 & pids+=($!)
  sleep 1
  DISPLAY=":$d" openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
  screen=":$d"
}

# game_window: prints the id of the game's window on $screen once it has
# opened (waited for up to 10 s); fails, saying so, when it never does.
game_window() {
  local wid
  for _ in $(seq 200); do
    wid=$(DISPLAY="$screen" xdotool search --name "Dress Up" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.05
  done
  echo "the game's window did not open" >&2
  return 1
}

end_screen() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  pids=()
}
