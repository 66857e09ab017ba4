#!/usr/bin/env bash
# A new player's first session in a real window, for anyone to watch the game work on their
# machine: a virtual X display (Xvfb), mouse input by xdotool, one screenshot per step into
# a folder. Installs xvfb, xdotool, x11-apps and imagemagick when missing (as root).
#
#   scripts/journey_window.sh [OUT_DIR]        (default: journey-shots/)
#
# 1. By mouse: the intro's pages (two swipes, then "Next"), the home menu's "Play", the first
#    stage on the level path.
# 2. Under --autoplay, watched: the guided first level, its result, the colouring scene and
#    the tutorial picture painted to its end, picture 1's first stage (continues on every
#    other game over), its picture downloaded from the picture server tool and painted; a
#    screenshot a second after every change of scene and every few seconds in between.
# 3. By mouse again (a second launch: splash, home): the gallery and back; the wheel spun,
#    its prize, back home; the about page, back home.
# The game's log is OUT_DIR/game.log; the data folder is OUT_DIR/data.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-journey-shots}")
game=$(realpath build/tovanel)
[ -x "$game" ] || { echo "build the game first: ./test.sh or cmake --build build" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
data="$out/data"
W=540 H=960

need=()
for t in Xvfb xdotool xwd; do command -v "$t" >/dev/null || need=(xvfb xdotool x11-apps imagemagick); done
[ -x /usr/bin/convert ] || need=(xvfb xdotool x11-apps imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "install: sudo apt-get install -y ${need[*]}" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null 2>&1 ||
    { echo "could not install ${need[*]}" >&2; exit 1; }
fi

disp=:$((100 + RANDOM % 800))
Xvfb "$disp" -screen 0 1280x1280x24 >/dev/null 2>&1 &
xpid=$!
gpid=""
stop_game() {
  [ -n "$gpid" ] || return 0
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  gpid=""
}
cleanup() { stop_game; kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
# Pictures past the tutorial download from the picture server tool on the loopback (as
# run.sh starts it); it stops when this script exits.
source scripts/pictureserver.sh
tovanel_start_picture_server build
export DISPLAY=$disp TOVANEL_LOG=debug

step=0
win="" X=0 Y=0 WIDTH=$W HEIGHT=$H
# start_game [args...]: a window on the data folder, its log appended to game.log.
start_game() {
  "$game" --size ${W}x${H} --data-dir "$data" "$@" >>"$out/game.log" 2>&1 &
  gpid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window appeared; see $out/game.log" >&2; exit 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
alive() { kill -0 "$gpid" 2>/dev/null || { echo "the game exited; see $out/game.log" >&2; exit 1; }; }
shot() {
  alive
  step=$((step + 1))
  local f
  f=$(printf "%s/%02d-%s.png" "$out" "$step" "$1")
  xwd -root -silent | /usr/bin/convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$f"
  echo "shot $(basename "$f")"
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); }
click() { alive; at "$1" "$2"; xdotool click 1; }
swipe() {  # swipe X1 Y1 X2 Y2: a finger's flick across the window
  alive
  at "$1" "$2"; xdotool mousedown 1
  for i in 1 2 3 4 5 6; do sleep 0.02; at $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)); done
  xdotool mouseup 1
}

# 1. By mouse: the intro, home, the path. Places are those of the 540 x 960 layout.
start_game
sleep 1; shot intro-page-1
swipe 430 480 150 480; sleep 0.8; shot intro-page-2
swipe 430 480 150 480; sleep 0.8; shot intro-page-3
for _ in 1 2 3; do click 270 837; sleep 0.8; done
sleep 1; shot home
click 270 690; sleep 2.5; shot level-path
stop_game

# 2. Under --autoplay: the levels, the colouring, the continue. It starts where the player
# left: the path opens on the first stage.
start_game --autoplay
lines=$(wc -l <"$out/game.log")
seen=""
end=$((SECONDS + 480))
last=$SECONDS
while [ $SECONDS -lt $end ]; do
  sleep 0.25
  alive
  new=$(tail -n +"$((lines + 1))" "$out/game.log" | grep -o "scene '[A-Za-z]*' is active" | tail -n1 || true)
  lines=$(wc -l <"$out/game.log")
  if [ -n "$new" ]; then
    name=$(echo "$new" | sed "s/scene '\(.*\)' is active/\1/")
    seen="$seen $name"
    sleep 1; shot "$name"; last=$SECONDS
  elif [ $((SECONDS - last)) -ge 4 ]; then
    shot "$(tail -n 200 "$out/game.log" | grep -o "scene '[A-Za-z]*' is active" | tail -n1 | sed "s/scene '\(.*\)' is active/\1/")-playing"
    last=$SECONDS
  fi
  # Picture 1's first stage passed: the autoplay part is done.
  if grep -q '"Level 1.1 passed"' "$data/analytics.jsonl" 2>/dev/null; then sleep 2; shot picture-1-passed; break; fi
done
stop_game
grep -q '"Level 1.1 passed"' "$data/analytics.jsonl" 2>/dev/null ||
  echo "note: picture 1's first stage was not passed within eight minutes" >&2

# 3. By mouse: a second launch, the wheel, the about page.
start_game
sleep 3; shot home-again
click 185 815; sleep 2; shot gallery
click 67 67; sleep 2; shot home-from-gallery
click 137 57; sleep 1.5; shot wheel
click 270 725; sleep 3; shot wheel-video
sleep 16; shot wheel-spinning
sleep 6; shot wheel-prize
click 270 582; sleep 1; shot wheel-prize-taken
click 67 67; sleep 1.5; shot home-from-wheel
click 57 57; sleep 1.5; shot about
click 60 60; sleep 1.5; shot home-from-about
stop_game
echo "screenshots in $out (scenes under autoplay:$seen)"
