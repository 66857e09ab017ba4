#!/usr/bin/env bash
# A new player's first session in a real window, for anyone to watch the game work on their
# machine: a virtual X display (Xvfb), mouse input by xdotool, one screenshot per step into
# a folder (numbered in the order taken). Installs xvfb, xdotool, x11-apps and imagemagick
# when missing (as root).
#
#   scripts/journey_window.sh [OUT_DIR]        (default: journey-shots/)
#   TOVANEL_WATCH_SPEED=N (default 6)          how many times as fast the unattended part goes
#
# 1. By mouse, on a fresh data folder: the intro's pages (two swipes, then "Next"), the home
#    menu's "Play", the level path.
# 2. The game's own unattended player (--autoplay), fast-forwarded (--speed N: N whole game
#    frames per frame shown) and told to stop on the result panel of picture 2's first stage
#    (--autoplay-until 2.1): the guided first level and its result, the tutorial picture
#    played and painted to its end, picture 1's stages (a game over continued by a video
#    now and then) with picture 1 downloaded from the picture server tool and painted, the
#    level path on to picture 2's first stage, passed. A screenshot when the log tells of a
#    step (a scene opened, a goal reached, a game over, a result panel, a continue's video, a
#    download, a few of the paints, the finished picture), and every two seconds between.
# 3. By mouse again (a second launch, at the game's own pace: splash, home): the gallery,
#    picture 2 downloaded from the picture server tool (sending at a phone's pace, so its
#    progress shows), its first colour chosen, the hint, two areas painted; back to the
#    gallery and home; the wheel spun (its video watched), its prize; the about page with the
#    promotion server tool's applications, swiped; home.
# Progress comes only from playing: nothing is written into the data folder by hand.
# The game's log is OUT_DIR/game.log; the data folder is OUT_DIR/data.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-journey-shots}")
game=$(realpath build/tovanel)
speed=${TOVANEL_WATCH_SPEED:-6}
[ -x "$game" ] || { echo "build the game first: ./test.sh or cmake --build build" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
data="$out/data"
log="$out/game.log"
: >"$log"
W=540 H=960
began=$SECONDS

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
tovanel_start_picture_server build >/dev/null
# And the about page's promotions from the promotion server tool.
source scripts/promoserver.sh
tovanel_start_promo_server build >/dev/null
export DISPLAY=$disp TOVANEL_LOG=debug

step=0
win=""
converting=()
# start_game [args...]: a window on the data folder, its log appended to game.log.
start_game() {
  "$game" --size ${W}x${H} --data-dir "$data" "$@" >>"$log" 2>&1 &
  gpid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window appeared; see $log" >&2; exit 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
alive() { kill -0 "$gpid" 2>/dev/null || { echo "the game exited; see $log" >&2; exit 1; }; }
# shot NAME: the window as it is now. The raw capture takes a few milliseconds; the PNG is
# made beside the game, so a fast-forwarded step is caught where it is.
shot() {
  alive
  step=$((step + 1))
  local f
  f=$(printf "%s/%03d-%s" "$out" "$step" "$1")
  xwd -id "$win" -silent >"$f.xwd"
  (/usr/bin/convert "xwd:$f.xwd" "$f.png" && rm -f "$f.xwd") &
  converting+=($!)
  echo "shot $(basename "$f").png"
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); }
click() { alive; at "$1" "$2"; xdotool click 1; }
swipe() {  # swipe X1 Y1 X2 Y2: a finger's flick across the window
  alive
  at "$1" "$2"; xdotool mousedown 1
  for i in 1 2 3 4 5 6; do sleep 0.02; at $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)); done
  xdotool mouseup 1
}
# logged PATTERN: the game's log has a line with PATTERN (fixed text) since line $mark.
logged() { tail -n +"$((mark + 1))" "$log" | grep -qF -- "$1"; }
# wait_logged PATTERN SECONDS: waits for it; false when it did not come.
wait_logged() {
  local end=$((SECONDS + $2))
  until logged "$1"; do
    [ $SECONDS -lt $end ] || return 1
    alive
    sleep 0.1
  done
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

# 2. The unattended player, fast-forwarded. It starts where the player left: home, then
# the path, which opens on the first stage.
p2=$SECONDS
start_game --autoplay --speed "$speed" --autoplay-until 2.1
lines=$(wc -l <"$log")
last=$SECONDS
painting=0
stopped=""
# The level being played, for the screenshots' names.
level() {
  local l
  l=$(grep -o '"name":"Level [0-9.]* started"' "$data/analytics.jsonl" 2>/dev/null | tail -n1 |
    sed 's/.*Level \([0-9.]*\) started.*/\1/' || true)
  echo "${l:-tutorial}"
}
# Each step is caught a little after the log tells of it, when it shows: the delays are in
# game seconds, taken at the watch speed. Shots wait in a queue, so one step's wait never
# holds up the next; "@" in a name is the level being played when the shot is taken.
now_ms() { date +%s%3N; }
queue=()
later() {  # later GAME_SECONDS NAME
  queue+=("$(($(now_ms) + $(awk -v s="$1" -v n="$speed" 'BEGIN { printf "%d", s * 1000 / n }'))) $2")
}
passed=0
while [ $((SECONDS - p2)) -lt 900 ]; do
  sleep 0.03
  alive
  total=$(wc -l <"$log")
  if [ "$total" -gt "$lines" ]; then
    # Only whole lines: the one being written is read next time round.
    mapfile -t new < <(sed -n "$((lines + 1)),${total}p" "$log")
    lines=$total
    for l in "${new[@]}"; do
      case "$l" in
        *"scene 'Loading' is active"*) ;;
        *"scene 'DotGameScene' is active"*) later 0.45 "level-@"; painting=0 ;;
        *"scene 'ColorizerScene' is active"*) later 1 "colouring-@"; painting=0 ;;
        *"' is active"*)
          name=${l#*scene \'}; name=${name%%\'*}
          later 0.5 "$name" ;;
        *"Objective completed: "*) later 0.3 "goal-reached-@" ;;
        *"game target reached"*) passed=1; later 0.15 "passed-@" ;;
        *"Dot died"*) [ $passed -eq 1 ] || later 0.25 "game-over-@"; passed=0 ;;
        *"autoplay: continue"*) later 3 "continue-video-@" ;;
        *"autoplay: bonus level"*) later 0.2 "bonus-level" ;;
        *"picture server: "*" stored"*)
          name=${l#*picture server: }; name=${name%% stored*}
          later 0.3 "downloaded-$name" ;;
        *"area painted"*)
          # The first paint of a visit, then every fourth.
          [ $((painting % 4)) -eq 0 ] && later 0.4 "painting-@"
          painting=$((painting + 1)) ;;
        *"Tutorial ui highlight button: PlayOn"*) later 0.1 tutorial-picture-finished ;;
        *"autoplay: stage 2.1 passed"*) stopped=$l; later 1 "result-panel-2.1" ;;
      esac
    done
  fi
  # The shots that are due, in the order asked for.
  t=$(now_ms)
  rest=()
  for q in "${queue[@]}"; do
    if [ "${q%% *}" -le "$t" ]; then
      name=${q#* }
      shot "${name//@/$(level)}"
      last=$SECONDS
    else
      rest+=("$q")
    fi
  done
  queue=("${rest[@]}")
  [ -n "$stopped" ] && [ ${#queue[@]} -eq 0 ] && break
  if [ ${#queue[@]} -eq 0 ] && [ $((SECONDS - last)) -ge 2 ]; then shot "playing-$(level)"; last=$SECONDS; fi
done
stop_game
[ -n "$stopped" ] || { echo "picture 2's first stage was not passed within fifteen minutes; see $log" >&2; exit 1; }
echo "${stopped#*] }"
p2=$((SECONDS - p2))

# 3. By mouse again: a second launch. The picture server now sends at a phone's pace.
tovanel_stop_picture_server
tovanel_start_picture_server build 80000 >/dev/null
start_game
mark=$(wc -l <"$log")
sleep 3; shot home-again
click 185 815; sleep 2; shot gallery
# Picture 2's card: not stored yet, so the colouring scene opens on its download panel.
click 145 645; sleep 1.5; shot picture-2-download-panel
mark=$(wc -l <"$log")
click 270 450
for i in 1 2 3; do sleep 0.6; shot "picture-2-downloading-$i"; done
wait_logged "picture server: Harbour stored" 30 || { echo "picture 2 did not download; see $log" >&2; exit 1; }
sleep 1; shot picture-2-downloaded
# Its first colour (collected in its first stage), the hint showing one of its areas, that
# area painted, then the colour's other area.
click 57 888; sleep 0.8; shot picture-2-colour-1-chosen
click 493 43; sleep 0.5; shot picture-2-hint
sleep 2.5
mark=$(wc -l <"$log")
click 236 306; sleep 1.5; shot picture-2-area-painted
click 264 177; sleep 1.5; shot picture-2-colour-1-finished
painted=$(tail -n +"$((mark + 1))" "$log" | grep -c "area painted" || true)
[ "$painted" -ge 1 ] || echo "note: no area of picture 2 took the paint" >&2
click 47 43; sleep 2; shot gallery-again
click 55 72; sleep 2; shot home-from-gallery
click 137 57; sleep 1.5; shot wheel
# The spin is paid for with a video (fifteen seconds); the wheel turns once it is over.
click 270 725; sleep 3; shot wheel-video
sleep 12.6; shot wheel-spinning
sleep 5; shot wheel-prize
click 270 582; sleep 1; shot wheel-prize-taken
click 67 67; sleep 1.5; shot home-from-wheel
click 57 57; sleep 3; shot about
swipe 430 420 130 420; sleep 1.5; shot about-swiped
click 60 60; sleep 1.5; shot home-from-about
stop_game
for p in "${converting[@]}"; do wait "$p" || true; done
echo "$step screenshots in $out; $((SECONDS - began)) s in all, the unattended part $p2 s at x$speed;" \
  "picture 2: $painted areas painted by mouse"
[ "$painted" -ge 1 ]
