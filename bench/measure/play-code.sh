#!/usr/bin/env bash
# Writes cmake/play_code.ld, the list of the functions the game runs in play, which the release
# link places together at the start of its code (cmake/CodeLayout.cmake). The game runs under
# callgrind on its own Xvfb: instrumentation comes on once the play scene has loaded and come to
# rest, then moves are made until the game ends (xprobe picks legal drags), and every function
# of the program that ran is listed with the other names of its address (folded copies).
#
#   bench/measure/play-code.sh [--display N] [--moves M] [--out FILE] GAME
#
# GAME: a release build of the game (build/release/bin/slidefall). Needs valgrind, Xvfb, xdotool.
# Takes a few minutes; rerun it when the code in play changes much: a function missing from the
# list only lies among the others (its page comes back when it runs), nothing else changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/display.sh"
display=86 moves=24 out="$here/../../cmake/play_code.ld"
while [ $# -gt 0 ]; do case $1 in
  --display) display=$2; shift 2 ;; --moves) moves=$2; shift 2 ;; --out) out=$2; shift 2 ;;
  *) break ;; esac; done
[ $# -eq 1 ] || { sed -n '2,12p' "$0"; exit 2; }
game=$(realpath "$1")
xprobe="$here/xprobe"; [ -w "$here" ] || xprobe="${TMPDIR:-/tmp}/xprobe.$(id -u)"
if [ ! -x "$xprobe" ] || [ "$here/xprobe.c" -nt "$xprobe" ]; then
  gcc -O2 -o "$xprobe" "$here/xprobe.c" -lX11 -lXdamage -lXfixes
fi
work=$(mktemp -d /tmp/play-code.XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_display "$display"
mkdir "$work/home"
HOME="$work/home" SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --instr-atstart=no --demangle=no --compress-strings=no \
    --callgrind-out-file="$work/cg.out" "$game" >/dev/null 2>"$work/cg.err" &
pid=$!
# under valgrind the start and the play scene's load take a minute or more
win=""
for _ in $(seq 120); do
  win=$(xdotool search --pid $pid 2>/dev/null | tail -1 || true); [ -n "$win" ] && break; sleep 1
done
[ -n "$win" ] || { echo "no window" >&2; cat "$work/cg.err" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# the board is up once a legal move is seen (a click before it closes what covers the board);
# the scene then rests (its copies settle, its mapped pages go) before play is recorded
mv=(none)
for _ in $(seq 90); do
  read -ra mv <<< "$("$xprobe" pick "$win")"
  [ "${mv[0]}" = drag ] && break
  [ "${mv[0]}" = click ] && xdotool mousemove $((X + mv[1])) $((Y + mv[2])) click 1
  sleep 2
done
[ "${mv[0]}" = drag ] || { echo "the board never showed a legal move" >&2; exit 1; }
sleep 10
callgrind_control -i on $pid >/dev/null
moved=""
for _ in $(seq "$moves"); do
  read -ra mv <<< "$("$xprobe" pick "$win")"
  case "${mv[0]}" in
    drag) moved=1
          xdotool mousemove $((X + mv[1])) $((Y + mv[2])) mousedown 1 sleep 0.3 \
            mousemove $((X + (mv[1] + mv[3]) / 2)) $((Y + mv[2])) sleep 0.3 \
            mousemove $((X + mv[3])) $((Y + mv[4])) sleep 0.3 mouseup 1 ;;
    # a click before the first move closes what covers the board; after it, the game is over
    # and a new game would be a scene load, not play
    click) [ -n "$moved" ] && break
           xdotool mousemove $((X + mv[1])) $((Y + mv[2])) click 1 ;;
  esac
  sleep 4
done
callgrind_control -d $pid >/dev/null
sleep 2
kill -KILL $pid; wait $pid 2>/dev/null || true; pid=""
# the program's functions that ran, then every name at their addresses; valgrind knows the
# program's code only in .text: what an earlier list placed before it is "???", by name
callgrind_annotate --threshold=100 "$work"/cg.out.* 2>/dev/null |
  sed -n -E "s#^ *[0-9,]+ \([ 0-9.]+%\)  [^:]*:([^ ]+) \[(\?\?\?|$game)\]\$#\1#p" | sed "s/'[0-9]*\$//" | sort -u |
  while read -r f; do case $f in 0x*) echo "@ $((f))" ;; *) echo "$f" ;; esac; done > "$work/ran"
nm -t d -S --defined-only "$game" | awk 'NF == 4 && $3 ~ /^[tTwW]$/ {print $1 + 0, $2 + 0, $4}' > "$work/syms"
awk 'NR == FNR { if ($1 == "@") at[++na] = $2; else ran[$1] = 1; next }
     { addr[++ns] = $1; size[ns] = $2; names[$1] = names[$1] " " $3; if ($3 in ran) hit[$1] = 1 }
     END {
       for (i = 1; i <= na; i++) for (j = 1; j <= ns; j++)
         if (at[i] >= addr[j] && at[i] < addr[j] + size[j]) { hit[addr[j]] = 1; break }
       for (a in hit) { n = split(names[a], s, " "); for (i = 1; i <= n; i++) print s[i] } }' \
  "$work/ran" "$work/syms" |
  sed -E 's/(\.(lto_priv|constprop|isra|part|cold)\.[0-9]+)+$//' | grep -v '^\.L' | sort -u > "$work/names"
[ -s "$work/names" ] || { echo "no function of the game ran" >&2; exit 1; }
{
  echo "/* The functions the game runs in play, placed together at the start of its code so that"
  echo "   play keeps few pages of code resident. Made by bench/measure/play-code.sh: do not edit. */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.play :"
  echo "  {"
  # a name and its clones (.lto_priv.0, .constprop.0, ...), also where the compiler put it among
  # the functions it judged run once or seldom (.text.startup.NAME, .text.unlikely.NAME)
  awk '{ printf "    *(.text.%s* .text.*.%s*)\n", $1, $1 }' "$work/names"
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} > "$out"
echo "$(wc -l < "$work/names") names of the functions run in play written to $out"
