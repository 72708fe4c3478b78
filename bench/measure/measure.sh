#!/usr/bin/env bash
# measure.sh - start-up time, memory, CPU and frame pacing of an X11 game
# under Xvfb.  Same protocol for any program, so peers and our own game can be
# compared on one machine.
#
# usage: measure.sh [options] -- CMD [ARGS...]
#   --name NAME         label for output/screenshots (default: basename CMD)
#   --pkg PKG           Debian package: sizes from dpkg -L PKG
#   --data DIR          data directory to size when there is no package
#   --bin PATH          binary for size/ldd (default: command -v CMD)
#   --env "K=V ..."     extra environment for the game (space separated)
#   --warmup N          discarded warm-up launches (default 1)
#   --start-runs N      start-up runs (default 5)
#   --runs N            full runs: memory/CPU/fps, menu and play (default 3)
#   --idle-wait S       seconds idle in the menu before the memory sample (5)
#   --window S          length of each CPU/fps window in seconds (10)
#   --focus X,Y         pointer spot inside the window used for keyboard focus (5,5)
#   --menu-steps STEPS  steps to reach the idle menu after start-up (optional)
#   --play-steps STEPS  steps that start a game from the menu (optional; no
#                       play phase without it)
#   --play-keys "K ..." keys pressed in turn during play (default "Left Right")
#   --key-interval S    seconds between play keys (0.25)
#   --play-drags D      drag instead of pressing keys during play (a drag step
#                       step): "auto" (xprobe pick chooses a legal move on
#                       the 540x960 board each time, or clicks Play again on the
#                       game-over screen) or a list "X1,Y1,X2,Y2 ..." cycled
#   --drag-interval S   seconds from one drag's start to the next (0.5)
#   --shots DIR         where screenshots go (default: $TMPDIR/slidefall-measure, outside the checkout)
#   --display N         Xvfb display number (default 77; started if not up)
# STEPS: ';'-separated: "key K [K..]" | "sleep S" | "click X Y" | "move X Y"
#        | "drag X1 Y1 X2 Y2" (press, $DRAG_STEPS moves $DRAG_STEP_S s apart, release;
#          defaults 4 and 0.04)
#        (X Y relative to the game window's top-left corner)
# Every launch gets a fresh empty HOME, SDL_AUDIODRIVER=dummy, the pointer
# parked at the screen's bottom-right corner.  Needs: Xvfb xdotool imagemagick
# gcc libx11-dev libxdamage-dev (xprobe.c is compiled on first use).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
NAME="" PKG="" DATA="" BIN="" XENV="" WARMUP=1 SRUNS=5 RUNS=3 IDLE=5 WIN_S=10
FOCUS="5,5" MENU_STEPS="" PLAY_STEPS="" PLAY_KEYS="Left Right" KEYINT=0.25
SHOTS="${TMPDIR:-/tmp}/slidefall-measure" DNUM=77 DRAGS="" DRAGINT=0.5
while [ $# -gt 0 ]; do
  case "$1" in
    --name) NAME=$2; shift 2;; --pkg) PKG=$2; shift 2;; --data) DATA=$2; shift 2;;
    --bin) BIN=$2; shift 2;; --env) XENV=$2; shift 2;; --warmup) WARMUP=$2; shift 2;;
    --start-runs) SRUNS=$2; shift 2;; --runs) RUNS=$2; shift 2;;
    --idle-wait) IDLE=$2; shift 2;; --window) WIN_S=$2; shift 2;;
    --focus) FOCUS=$2; shift 2;; --menu-steps) MENU_STEPS=$2; shift 2;;
    --play-steps) PLAY_STEPS=$2; shift 2;; --play-keys) PLAY_KEYS=$2; shift 2;;
    --key-interval) KEYINT=$2; shift 2;; --shots) SHOTS=$2; shift 2;;
    --play-drags) DRAGS=$2; shift 2;; --drag-interval) DRAGINT=$2; shift 2;;
    --display) DNUM=$2; shift 2;; --) shift; break;;
    *) echo "unknown option $1" >&2; exit 2;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,34p' "$0"; exit 2; }
CMD=("$@")
[ -n "$NAME" ] || NAME=$(basename "$1")
[ -n "$BIN" ] || BIN=$(command -v "$1" || echo "$1")
[ "$SRUNS" -ge "$RUNS" ] || SRUNS=$RUNS
CLK=$(getconf CLK_TCK)
XPROBE="$HERE/xprobe"; [ -w "$HERE" ] || XPROBE="${TMPDIR:-/tmp}/xprobe.$(id -u)"
if [ ! -x "$XPROBE" ] || [ "$HERE/xprobe.c" -nt "$XPROBE" ]; then
  gcc -O2 -o "$XPROBE" "$HERE/xprobe.c" -lX11 -lXdamage -lXfixes || exit 1
fi
mkdir -p "$SHOTS"
export DISPLAY=":$DNUM"
STARTED_X=""
if [ ! -S "/tmp/.X11-unix/X$DNUM" ]; then
  Xvfb ":$DNUM" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  STARTED_X=$!
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
fi
XPID=$(tr -d ' ' < "/tmp/.X$DNUM-lock" 2>/dev/null)
TMPROOT=$(mktemp -d /tmp/measure.XXXXXX)
GAMEPID=""
cleanup() {
  [ -n "$GAMEPID" ] && stop_game "$GAMEPID"
  # waited for, so that its socket is gone before a next run looks for a running server
  [ -n "$STARTED_X" ] && kill "$STARTED_X" 2>/dev/null && wait "$STARTED_X" 2>/dev/null
  rm -rf "$TMPROOT"
}
trap cleanup EXIT

ticks() { awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null || echo NA; }
alive() { [ -r "/proc/$1/stat" ] && ! awk '{exit ($3=="Z")?0:1}' "/proc/$1/stat"; }
stop_game() {
  local p=$1; kill -TERM "$p" 2>/dev/null
  for _ in $(seq 30); do alive "$p" || return 0; sleep 0.1; done
  kill -KILL "$p" 2>/dev/null; sleep 0.2
}
mem() {  # rss_kb pss_kb uss_kb threads heap_kb owned_kb
  if alive "$1"; then
    awk '/^Rss:/{r=$2} /^Pss:/{p=$2} /^Private_(Clean|Dirty):/{u+=$2} END{printf "%s %s %s", r, p, u}' "/proc/$1/smaps_rollup"
    awk '/^Threads:/{printf " %s", $2}' "/proc/$1/status"
    # the heap's resident pages: what malloc holds (freed pages malloc_trim handed back are not);
    # owned: what is the process's own wherever it runs: every page written (heap, stacks,
    # relocated data) and the pages of its own program file, but not the clean pages of shared
    # libraries, which USS counts only while no other process maps them
    awk '/^[0-9a-f]+-[0-9a-f]+ /{h=($6=="[heap]"); lib=($6 ~ /\.so(\.|$)/)}
         h&&/^Rss:/{k+=$2} /^Private_Dirty:/{o+=$2} !lib&&/^Private_Clean:/{o+=$2}
         END{printf " %d %d\n", k, o}' "/proc/$1/smaps"
  else echo "NA NA NA NA NA NA"; fi
}
pct() { awk -v a="$1" -v b="$2" -v c="$CLK" -v s="$3" \
  'BEGIN{ if (a=="NA"||b=="NA") print "NA"; else printf "%.1f", (b-a)*100/c/s }'; }
geom() { eval "$(xdotool getwindowgeometry --shell "$1")"; WX=$X; WY=$Y; WW=$WIDTH; WH=$HEIGHT; }
focus() {
  geom "$1"; xdotool mousemove $((WX+${FOCUS%,*})) $((WY+${FOCUS#*,}))
  xdotool windowfocus "$1" 2>/dev/null
}
steps() {  # $1 window, $2 steps
  local s arr parts; geom "$1"
  IFS=';' read -ra arr <<< "$2"
  for s in "${arr[@]}"; do
    read -ra parts <<< "$s"
    [ ${#parts[@]} -gt 0 ] || continue
    case "${parts[0]}" in
      sleep) sleep "${parts[1]}";;
      key) xdotool key --delay 150 "${parts[@]:1}";;
      click) xdotool mousemove $((WX+parts[1])) $((WY+parts[2])) click 1;;
      move) xdotool mousemove $((WX+parts[1])) $((WY+parts[2]));;
      drag) drag "${parts[1]}" "${parts[2]}" "${parts[3]}" "${parts[4]}";;
      *) echo "bad step: $s" >&2;;
    esac
  done
}
drag() {  # X1 Y1 X2 Y2 relative to the window (WX WY set by geom); DRAG_STEPS moves
  # DRAG_STEP_S apart between press and release (defaults 4 and 0.04)
  local x1=$((WX+$1)) y1=$((WY+$2)) x2=$((WX+$3)) y2=$((WY+$4)) n=${DRAG_STEPS:-4} i a=()
  for ((i = 1; i <= n; i++)); do
    a+=(sleep "${DRAG_STEP_S:-0.04}" mousemove $((x1 + (x2 - x1) * i / n)) $((y1 + (y2 - y1) * i / n)))
  done
  xdotool mousemove "$x1" "$y1" mousedown 1 "${a[@]}" sleep "${DRAG_STEP_S:-0.04}" mouseup 1
}
# play_drags WIN SECONDS LOG: one drag every DRAGINT seconds for SECONDS
play_drags() {
  local w=$1 until=$(( ${EPOCHREALTIME/./} + $2 * 1000000 )) i=0 next mv arr
  read -ra arr <<< "$DRAGS"; geom "$w"
  next=${EPOCHREALTIME/./}
  while [ "${EPOCHREALTIME/./}" -lt "$until" ]; do
    if [ "$DRAGS" = auto ]; then mv=$("$XPROBE" pick "$w")
    else mv="drag ${arr[$((i % ${#arr[@]}))]//,/ }"; fi
    echo "$mv" >> "$3"
    case "$mv" in drag*|click*) steps "$w" "$mv";; esac
    i=$((i + 1))
    next=$((next + $(awk -v s="$DRAGINT" 'BEGIN{printf "%d", s*1000000}')))
    local now=${EPOCHREALTIME/./}
    [ "$next" -gt "$now" ] && sleep "$(awk -v d=$((next - now)) 'BEGIN{printf "%.3f", d/1e6}')"
  done
}
shot() { geom "$1"; import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage "$2" 2>/dev/null; }
# window(label) -> prints "cpu xcpu fps fpsline"
window() {
  local p=$1 w=$2 f="$TMPROOT/fps.$$"
  "$XPROBE" fps "$w" "$WIN_S" > "$f" &
  local fp=$! a b xa xb
  a=$(ticks "$p"); xa=$(ticks "$XPID"); sleep "$WIN_S"; b=$(ticks "$p"); xb=$(ticks "$XPID")
  wait "$fp"
  alive "$p" || b=NA
  echo "$(pct "$a" "$b" "$WIN_S") $(pct "$xa" "$xb" "$WIN_S") $(sed 's/ /,/g' "$f")"
}
launch() {  # sets GAMEPID GWIN and prints the xprobe line (call without $(..))
  local h; h=$(mktemp -d "$TMPROOT/home.XXXX")
  xdotool mousemove 1279 1023
  local out
  out=$(env HOME="$h" SDL_AUDIODRIVER=dummy $XENV "$XPROBE" launch --timeout 60 \
        --log "$TMPROOT/$NAME.log" -- "${CMD[@]}")
  GAMEPID=$(echo "$out" | sed -n 's/^pid=\([0-9]*\).*/\1/p')
  GWIN=$(echo "$out" | sed -n 's/.*win=\(0x[0-9a-f]*\).*/\1/p')
  echo "$out"
}
val() { echo "$1" | tr ' ,' '\n\n' | sed -n "s/^$2=//p"; }

echo "# measure.sh $NAME  $(date -u +%FT%TZ)  host: $(nproc) cpus, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# cmd: ${CMD[*]}   env: SDL_AUDIODRIVER=dummy $XENV   display :$DNUM (Xvfb pid $XPID)"
# ---- static figures
bsz=$(stat -Lc %s "$BIN" 2>/dev/null || echo NA)
nldd=$(ldd "$BIN" 2>/dev/null | wc -l)
nneeded=$(objdump -p "$BIN" 2>/dev/null | grep -c NEEDED)
echo "static bin=$BIN bin_bytes=$bsz ldd_lines=$nldd direct_needed=$nneeded"
if [ -n "$PKG" ]; then
  dpkg -L "$PKG" | while read -r f; do [ -f "$f" ] && [ ! -L "$f" ] && echo "$(stat -c %s "$f") $f"; done |
  awk -v pkg="$PKG" -v isz="$(dpkg-query -W -f='${Installed-Size}' "$PKG")" '
    $2 ~ /^\/(usr\/)?(s?bin|games)\// {b+=$1; next}
    $2 ~ /^\/usr\/share\/(doc|man)\// {d+=$1; next}
    {o+=$1; n++}
    END{printf "static pkg=%s installed_size_kib=%s bin_kib=%.0f data_kib=%.0f data_files=%d doc_man_kib=%.0f\n",
        pkg, isz, b/1024, o/1024, n, d/1024}'
fi
[ -n "$DATA" ] && echo "static data_dir=$DATA data_kib=$(du -sk "$DATA" | cut -f1)"

# ---- runs
for ((i = 1 - WARMUP; i <= SRUNS; i++)); do
  launch > "$TMPROOT/launch.txt"; l=$(cat "$TMPROOT/launch.txt")
  if [ -z "$GWIN" ]; then echo "run=$i launch_failed $l"; [ -n "$GAMEPID" ] && stop_game "$GAMEPID"; GAMEPID=""; continue; fi
  tag="run=$i"; [ $i -le 0 ] && tag="warmup=$i"
  echo "$tag start $l"
  if [ $i -ge 1 ] && [ $i -le "$RUNS" ]; then
    sleep "$IDLE"
    focus "$GWIN"
    [ -n "$MENU_STEPS" ] && steps "$GWIN" "$MENU_STEPS"
    read -r rss pss uss thr heap owned <<< "$(mem "$GAMEPID")"
    echo "$tag menu_mem rss_kb=$rss pss_kb=$pss uss_kb=$uss owned_kb=$owned heap_kb=$heap threads=$thr"
    read -r c xc fl <<< "$(window "$GAMEPID" "$GWIN")"
    echo "$tag menu_window cpu_pct=$c xvfb_cpu_pct=$xc ${fl//,/ }"
    [ $i -eq 1 ] && shot "$GWIN" "$SHOTS/${NAME}_menu.png"
    if [ -n "$PLAY_STEPS" ] && alive "$GAMEPID"; then
      focus "$GWIN"; steps "$GWIN" "$PLAY_STEPS"; sleep 1
      : > "$TMPROOT/moves.txt"
      if [ -n "$DRAGS" ]; then
        play_drags "$GWIN" $((WIN_S + 1)) "$TMPROOT/moves.txt" &
      else
        ( end=$((SECONDS + WIN_S + 1)); while [ $SECONDS -lt $end ]; do
            for k in $PLAY_KEYS; do xdotool key "$k"; sleep "$KEYINT"; done; done ) &
      fi
      kp=$!
      read -r c xc fl <<< "$(window "$GAMEPID" "$GWIN")"
      read -r rss pss uss thr heap owned <<< "$(mem "$GAMEPID")"
      [ -n "${SMAPS_DIR:-}" ] && cp "/proc/$GAMEPID/smaps" "$SMAPS_DIR/$NAME.play.$i.smaps" 2>/dev/null
      [ $i -eq 1 ] && shot "$GWIN" "$SHOTS/${NAME}_play.png"
      wait "$kp"
      mv=""; [ -n "$DRAGS" ] && mv=" drags=$(grep -c '^drag' "$TMPROOT/moves.txt") clicks=$(grep -c '^click' "$TMPROOT/moves.txt") nomove=$(grep -c '^none' "$TMPROOT/moves.txt")"
      echo "$tag play_window cpu_pct=$c xvfb_cpu_pct=$xc ${fl//,/ }$mv"
      echo "$tag play_mem rss_kb=$rss pss_kb=$pss uss_kb=$uss owned_kb=$owned heap_kb=$heap threads=$thr"
    fi
    alive "$GAMEPID" || echo "$tag DIED during measurement (see log)"
  fi
  stop_game "$GAMEPID"; GAMEPID=""
done > "$TMPROOT/out.txt"
cat "$TMPROOT/out.txt"
# ---- summary: min / median / max over runs >= 1
echo "# summary (min/median/max over runs)"
awk '
  $1 ~ /^run=/ { ph=$2; for (k=3; k<=NF; k++) { split($k, kv, "="); if (kv[2] ~ /^-?[0-9.]+$/) { key=ph "." kv[1]; v[key, ++n[key]]=kv[2]+0; if (!(key in seen)) { seen[key]=1; order[++no]=key } } } }
  END {
    for (o=1; o<=no; o++) { key=order[o]; m=n[key]
      for (a=1; a<=m; a++) x[a]=v[key,a]
      for (a=1; a<=m; a++) for (b=a+1; b<=m; b++) if (x[b]<x[a]) { t=x[a]; x[a]=x[b]; x[b]=t }
      med = (m%2) ? x[(m+1)/2] : (x[m/2]+x[m/2+1])/2
      if (key ~ /(events|frames|^start\.(pid|w|h|maps)$|int_min)/) continue
      printf "%-28s n=%d min=%g median=%g max=%g\n", key, m, x[1], med, x[m] }
  }' "$TMPROOT/out.txt"
if [ -s "$TMPROOT/$NAME.log" ]; then echo "# last lines of the game's output"; tail -5 "$TMPROOT/$NAME.log"; fi
