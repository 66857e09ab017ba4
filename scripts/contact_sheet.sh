#!/usr/bin/env bash
# Photographs every scene of the game headless on three screens and puts the shots in one
# contact sheet, a row per screen:
#   540x960     a 9:16 phone
#   1125x2436   a 9:19.5 phone with its unsafe strips (74 px notch, 59 px home bar), shaded
#   1536x2048   a 3:4 tablet
# Usage: scripts/contact_sheet.sh [OUT.png] (default: build/contact_sheet.png). Needs a built
# game (./run.sh or ./test.sh) and ImageMagick's montage. The sheet stays out of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/contact_sheet.png}"
game=build/tovanel
[ -x "$game" ] || { echo "contact_sheet: build the game first ($game is missing)" >&2; exit 1; }
command -v montage >/dev/null || {
  echo "contact_sheet: needs ImageMagick's montage (sudo apt-get install -y imagemagick)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tovanel-sheet-XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
# The about page asks the promotion server for its banners; one runs for the shots.
if [ -z "${TOVANEL_PROMO_SERVER:-}" ]; then
  source scripts/promoserver.sh
  tovanel_start_promo_server build >/dev/null
  trap 'tovanel_stop_promo_server; cleanup' EXIT
fi

# Scene, frames to run and extra flags. Scenes this build does not have are left out.
shots=(
  "Home:90:"
  "LevelSelection:120:"
  "DotGameScene:150:--autoplay"
  "ColorizerScene:600:"
  "Gallery:300:"
  "FortuneWheel:60:"
  "About:900:"
)
screens=(
  "540x960:"
  "1125x2436:--safe-area 74,59,0,0"
  "1536x2048:"
)

rows=()
for screen in "${screens[@]}"; do
  size=${screen%%:*}
  flags=${screen#*:}
  tiles=()
  n=0
  for shot in "${shots[@]}"; do
    IFS=: read -r scene frames extra <<< "$shot"
    png="$work/${size}_$scene.png"
    # shellcheck disable=SC2086  # the flags are words
    if ! "$game" --headless --scene "$scene" --frames "$frames" --size "$size" $flags $extra --seed 7 \
        --data-dir "$work/data_${size}_$scene" --screenshot "$png" >"$work/log" 2>&1; then
      grep -q "unknown scene" "$work/log" && continue
      echo "contact_sheet: $scene at $size failed:" >&2
      tail -5 "$work/log" >&2
      exit 1
    fi
    tiles+=(-label "$scene" "$png")
    n=$((n + 1))
  done
  row="$work/row_$size.png"
  montage "${tiles[@]}" -tile "${n}x1" -geometry 'x720+10+10' -background '#1b1d26' \
    -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -fill '#e8ecf8' -pointsize 22 -title "$size $flags" "$row"
  rows+=("$row")
done
mkdir -p "$(dirname "$out")"
montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#1b1d26' "$out"
echo "contact sheet: $out"
