#!/usr/bin/env bash
# Wakeups and CPU of a returning player's still screen, beside the bare SDL program, in one run:
# each round starts the game from fixtures/break (preferences with the hint shown and a saved
# game), waits until it is still, then counts over 30 s the voluntary context switches of the
# main thread and of the whole process (each one is a wakeup after a sleep) and the CPU used.
#
#   bench/measure/still.sh [--display N] [--rounds R] [--seconds S] [--before OLDGAME] GAME [BARE]
# With --before, an earlier build of the game is measured in each round too (name "before").
# Needs xvfb, xdotool, libx11-dev, libxdamage-dev, libxfixes-dev (scripts/setup measure).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
display=89 rounds=3 seconds=30 before=""
while [ $# -gt 0 ]; do case $1 in
  --display) display=$2; shift 2 ;; --rounds) rounds=$2; shift 2 ;; --seconds) seconds=$2; shift 2 ;;
  --before) before=$(readlink -f "$2"); shift 2 ;;
  *) break ;; esac; done
game=$(readlink -f "${1:?usage: still.sh [--display N] [--rounds R] [--seconds S] [--before OLDGAME] GAME [BARE]}"); bare=${2:+$(readlink -f "$2")}
work=$(mktemp -d /tmp/still.XXXXXX)
xp=$work/xprobe
gcc -O2 "$here/xprobe.c" -o "$xp" -lX11 -lXdamage -lXfixes -lm
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display"; sleep 1
clk=$(getconf CLK_TCK)
switches() { awk '/^voluntary_ctxt_switches/{print $2}' "$1"; }
process_switches() { local t n=0; for t in /proc/"$1"/task/*/status; do n=$((n + $(switches "$t"))); done; echo $n; }
ticks() { awk '{print $14+$15}' "/proc/$1/stat"; }
one_run() {
  local name=$1 home out pid m0 m1 p0 p1 c0 c1 threads
  home=$(mktemp -d "$work/home.XXXX"); mkdir -p "$home/.local/share/Vantrel/Slidefall"
  cp "$here"/fixtures/break/*.json "$home/.local/share/Vantrel/Slidefall/"
  xdotool mousemove 1279 1023
  if [ "$name" = game ] || [ "$name" = before ]; then
    local program=$game; [ "$name" = before ] && program=$before
    out=$(env -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy "$xp" launch --timeout 60 -- "$program")
  else
    out=$(env HOME="$home" SDL_AUDIODRIVER=dummy SW=1 SDL_FRAMEBUFFER_ACCELERATION=0 "$xp" launch --timeout 60 -- "$bare")
  fi
  pid=$(echo "$out" | sed -n 's/^pid=\([0-9]*\).*/\1/p')
  sleep 6
  m0=$(switches "/proc/$pid/task/$pid/status"); p0=$(process_switches "$pid"); c0=$(ticks "$pid")
  sleep "$seconds"
  m1=$(switches "/proc/$pid/task/$pid/status"); p1=$(process_switches "$pid"); c1=$(ticks "$pid")
  threads=$(ls /proc/"$pid"/task | wc -l)
  echo "$name main_wakeups=$((m1 - m0)) process_wakeups=$((p1 - p0)) threads=$threads cpu_pct=$(awk -v a="$c0" -v b="$c1" -v c="$clk" -v s="$seconds" 'BEGIN{printf "%.2f", (b-a)*100/c/s}')"
  kill -TERM "$pid" 2>/dev/null; sleep 0.5; kill -KILL "$pid" 2>/dev/null || true
}
echo "# still.sh $(date -u +%FT%TZ) load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq 1 "$rounds"); do
  [ -n "$before" ] && one_run before
  one_run game
  [ -n "$bare" ] && one_run bare
done
echo "# load $(cut -d' ' -f1-3 /proc/loadavg)"
