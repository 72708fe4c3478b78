# Sourced by the measure scripts. start_display N: starts an Xvfb on :N, exports DISPLAY, leaves
# its pid in `xvfb` (the caller's exit trap stops it) and returns once the server answers.
xvfb=""
start_display() {
  Xvfb ":$1" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$1"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
}
