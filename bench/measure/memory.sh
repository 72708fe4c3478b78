#!/usr/bin/env bash
# Memory in play (measure.sh's play_mem: USS, PSS, RSS, the heap) of builds of the game beside the
# bare SDL program, interleaved in one run: each round measures every program in turn (one
# warm-up launch, one full run: the menu, then a drag every 0.5 s), on one Xvfb. Each play
# phase's /proc/PID/smaps is kept in SMAPS (default: a new folder under /tmp), one file per
# program and round, for bench/measure/smaps-split.awk. The summary gives each program's medians
# and the ratios of its USS and of what it owns (measure.sh's owned_kb: USS without the clean
# pages of shared libraries, which USS counts only while no other process maps them) to the
# bare program's.
#
#   bench/measure/memory.sh [--display N] [--rounds R] [--smaps DIR] GAME... BARE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/display.sh"
display=89 rounds=3 smaps=""
while [ $# -gt 0 ]; do case $1 in
  --display) display=$2; shift 2 ;; --rounds) rounds=$2; shift 2 ;; --smaps) smaps=$2; shift 2 ;;
  *) break ;; esac; done
[ $# -ge 2 ] || { sed -n '2,9p' "$0"; exit 2; }
programs=("$@")
bare=${programs[-1]}
[ -n "$smaps" ] || smaps=$(mktemp -d /tmp/memory-smaps.XXXXXX)
mkdir -p "$smaps"
out=$(mktemp /tmp/memory.XXXXXX)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$out"' EXIT
start_display "$display"
echo "# memory.sh $(date -u +%FT%TZ) load $(cut -d' ' -f1-3 /proc/loadavg)  smaps in $smaps"
for r in $(seq 1 "$rounds"); do
  i=0
  for p in "${programs[@]}"; do
    i=$((i + 1))
    if [ "$p" = "$bare" ]; then
      args=(--env "SW=1 SDL_FRAMEBUFFER_ACCELERATION=0" --play-drags "270,442,100,442 100,442,400,442")
      name=bare
    else
      args=(--play-drags auto)
      name=game$i
    fi
    dir=$(mktemp -d "$smaps/round.XXXX")
    SMAPS_DIR=$dir "$here/measure.sh" --display "$display" --warmup 1 --start-runs 1 --runs 1 \
        --name "$name" --play-steps "sleep 0.1" "${args[@]}" -- "$p" |
      sed -n "s|^run=1 play_mem \(.*\)|$p round=$r \1 load=$(cut -d' ' -f1 /proc/loadavg)|p"
    mv "$dir/$name.play.1.smaps" "$smaps/$name.$r.smaps" 2>/dev/null || true
    rmdir "$dir" 2>/dev/null || true
  done
done | tee "$out"
echo "# load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v bare="$bare" '
  { for (k = 3; k <= NF; k++) { split($k, kv, "="); v[$1, kv[1], ++n[$1, kv[1]]] = kv[2] }
    if (!($1 in seen)) { seen[$1] = 1; order[++np] = $1 } }
  function median(p, key,   m, a, b, t, x) {
    m = n[p, key]; for (a = 1; a <= m; a++) x[a] = v[p, key, a] + 0
    for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (x[b] < x[a]) { t = x[a]; x[a] = x[b]; x[b] = t }
    return (m % 2) ? x[(m + 1) / 2] : (x[m / 2] + x[m / 2 + 1]) / 2
  }
  END { ub = median(bare, "uss_kb"); ob = median(bare, "owned_kb")
    for (i = 1; i <= np; i++) { p = order[i]
      printf "%s rounds=%d uss_kb=%d owned_kb=%d pss_kb=%d rss_kb=%d heap_kb=%d uss_ratio=%.2f owned_ratio=%.2f\n",
        p, n[p, "uss_kb"], median(p, "uss_kb"), median(p, "owned_kb"), median(p, "pss_kb"),
        median(p, "rss_kb"), median(p, "heap_kb"), median(p, "uss_kb") / ub, median(p, "owned_kb") / ob } }
' "$out"
