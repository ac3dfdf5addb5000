#!/usr/bin/env bash
# The game in a real window on an X server with no window manager, as a player moves it about: the window is
# scaled to fit the screen, a landscape --size opens a landscape window, F11 and Alt+Enter fill the display and give
# the window back, --fullscreen starts filling it, and a moved and resized window comes back where it was left.
# usage: real-window.sh GAME
set -euo pipefail
game=$1
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, numbered by the server.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
  read -r -t 0.1 -u "$fd" display && break || true
done
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

game_pid=
start() {
  "$game" --data-dir "$work/record" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  window=
  for _ in $(seq 400); do
    window=$(xdotool search --name '^Radish Isles$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window: $*"; cat "$work/game.log"; exit 1; }
  sleep 0.5
}
stop() {
  kill -TERM "$game_pid"
  wait "$game_pid" || true
}
# x y width height of the window on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                                /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
# A loaded machine (a sanitizer build among other tests) may take seconds to answer.
expect_geometry() {
  local want=$1 what=$2 got
  for _ in $(seq 200); do
    got=$(geometry)
    [ "$got" = "$want" ] && return 0
    sleep 0.05
  done
  echo "$what: the window stands at $got, not $want"
  cat "$work/game.log"
  exit 1
}
press() {
  xdotool windowfocus --sync "$window" key "$1"
}

mkdir -p "$work/record"
start
expect_geometry "541 40 517 920" "the first window, scaled to 92 % of the screen's height and centred"
press F11
expect_geometry "0 0 1600 1000" "F11"
press alt+Return
expect_geometry "541 40 517 920" "Alt+Enter, back to the window"
xdotool windowmove --sync "$window" 100 60 windowsize --sync "$window" 450 800
stop
grep -qx "100 60 450 800 0" "$work/record/window-placement.txt" || {
  echo "placement kept: $(cat "$work/record/window-placement.txt")"; exit 1; }
start
expect_geometry "100 60 450 800" "the next run, where the window was left"
press F11
stop
start
expect_geometry "0 0 1600 1000" "the next run after one left fullscreen"
press F11
expect_geometry "100 60 450 800" "out of fullscreen, the window it was before"
stop

rm -f "$work/record/window-placement.txt"
start --size 1280x720
expect_geometry "160 140 1280 720" "a landscape --size"
stop
start --fullscreen --size 720x1280
expect_geometry "0 0 1600 1000" "--fullscreen"
stop
echo "real window: placement, fullscreen both ways and landscape hold"
