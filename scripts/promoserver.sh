#!/usr/bin/env bash
# Sourced by run.sh: starts tools/promoserver on a free loopback port over the authored
# promotions (assets/promo/apps.json) and the pictures the build painted
# (build/generated/promo), with an app id and a key made up for this run, and hands the game
# its address through TOVANEL_PROMO_* variables. The server stops when the calling script exits.
source "$(dirname "${BASH_SOURCE[0]}")/loopbackserver.sh"

tovanel_start_promo_server() {
  local build="$1"
  local server="$build/tools/promoserver/tovanel_promoserver"
  [ -x "$server" ] || { echo "run.sh: no promotion server at $server; the about page stays empty" >&2; return 0; }

  local key
  key=$(od -An -tx1 -N8 /dev/urandom | tr -d ' \n')
  # The key goes through the environment, not the command line that `ps` shows.
  if ! TOVANEL_PROMO_SECRET="$key" tovanel_server_launch PROMO "$build/promoserver.log" \
      "$server" --entries assets/promo/apps.json --files "$build/generated/promo" --app-id 1 --port 0; then
    echo "run.sh: the promotion server did not start (see $build/promoserver.log); the about page stays empty" >&2
    return 0
  fi
  export TOVANEL_PROMO_SERVER="http://127.0.0.1:$TOVANEL_SERVER_PORT"
  export TOVANEL_PROMO_APP_ID=1
  export TOVANEL_PROMO_SECRET="$key"
  echo "run.sh: promotion server on $TOVANEL_PROMO_SERVER (log: $build/promoserver.log)"
}

tovanel_stop_promo_server() {
  tovanel_server_stop PROMO
}
