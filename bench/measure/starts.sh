#!/usr/bin/env bash
# First drawn frame (measure.sh's start.content_ms) of builds of the game beside the bare SDL
# program, interleaved in one run: each round starts every program in turn (measure.sh, one
# warm-up launch and STARTS starts each), on one Xvfb; the summary gives each program's median
# over all its starts and its ratio to the bare program's.
#
#   bench/measure/starts.sh [--display N] [--rounds R] [--starts S] GAME... BARE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/display.sh"
display=88 rounds=4 starts=4
while [ $# -gt 0 ]; do case $1 in
  --display) display=$2; shift 2 ;; --rounds) rounds=$2; shift 2 ;; --starts) starts=$2; shift 2 ;;
  *) break ;; esac; done
[ $# -ge 2 ] || { sed -n '2,7p' "$0"; exit 2; }
programs=("$@")
bare=${programs[-1]}
out=$(mktemp /tmp/starts.XXXXXX)
trap 'kill $xvfb 2>/dev/null; rm -f "$out"' EXIT
start_display "$display"
echo "# starts.sh $(date -u +%FT%TZ) load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq 1 "$rounds"); do
  for p in "${programs[@]}"; do
    env=""; [ "$p" = "$bare" ] && env="SW=1 SDL_FRAMEBUFFER_ACCELERATION=0"
    "$here/measure.sh" --display "$display" --warmup 1 --start-runs "$starts" --runs 0 \
        --env "$env" -- "$p" | sed -n "s|^run=[0-9]* start .*content_ms=\([0-9.]*\).*|$p \1|p"
  done
done | tee "$out"
echo "# load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v bare="$bare" '
  { v[$1, ++n[$1]] = $2; if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
  function median(p,   m, a, b, t, x) {
    m = n[p]; for (a = 1; a <= m; a++) x[a] = v[p, a]
    for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (x[b] < x[a]) { t = x[a]; x[a] = x[b]; x[b] = t }
    return (m % 2) ? x[(m + 1) / 2] : (x[m / 2] + x[m / 2 + 1]) / 2
  }
  END { mb = median(bare)
    for (i = 1; i <= k; i++) printf "%s starts=%d median_ms=%.1f ratio=%.2f\n", order[i], n[order[i]], median(order[i]), median(order[i]) / mb }
' "$out"
