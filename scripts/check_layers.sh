#!/usr/bin/env bash
# The level's code (session, drawing, playfield, hud, the level side of colouring) and the
# platform services never include the folders built on top of the level: those reach the
# level through its events and small interfaces. Also: game code never includes a backend
# library's header. Prints every offending include and fails when there is one.
set -u
src="${1:-$(dirname "$0")/../src}"
bad=0
level_dirs=(session drawing playfield hud colouring services)
later='(levels|gallery|rewards|tutorial|shell|scenes)/'
for d in "${level_dirs[@]}"; do
  [ -d "$src/$d" ] || continue
  # The colouring view and scene (colouring/view/) are later code beside the level side's.
  while IFS= read -r hit; do
    echo "level code includes a later folder: $hit"; bad=1
  done < <(grep -rnE "#include \"$later" "$src/$d" --include='*.h' --include='*.cpp' | grep -v '/colouring/view/')
done
for d in session drawing playfield hud colouring levels gallery rewards tutorial shell services scenes; do
  [ -d "$src/$d" ] || continue
  while IFS= read -r hit; do
    echo "game code includes a backend header: $hit"; bad=1
  done < <(grep -rnE '#include [<"](SDL|box2d/|curl/|sqlite3)' "$src/$d" --include='*.h' --include='*.cpp')
done
[ $bad -eq 0 ] && echo "include rules hold"
exit $bad
