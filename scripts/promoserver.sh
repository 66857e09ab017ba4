#!/usr/bin/env bash
# Sourced by run.sh: starts tools/promoserver on a free loopback port over the authored
# promotions (assets/promo/apps.json) and the pictures the build painted
# (build/generated/promo), with an app id and a key made up for this run, and hands the game
# its address through TOVANEL_PROMO_* variables. The server stops when the calling script exits.

tovanel_start_promo_server() {
  local build="$1"
  local server="$build/tools/promoserver/tovanel_promoserver"
  [ -x "$server" ] || { echo "run.sh: no promotion server at $server; the about page stays empty" >&2; return 0; }

  TOVANEL_PROMO_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tovanel-promoserver-XXXXXX")
  chmod 700 "$TOVANEL_PROMO_DIR"
  local key
  key=$(od -An -tx1 -N8 /dev/urandom | tr -d ' \n')
  # The key goes through the environment, not the command line that `ps` shows.
  TOVANEL_PROMO_SECRET="$key" "$server" --entries assets/promo/apps.json --files "$build/generated/promo" \
    --app-id 1 --port 0 > "$TOVANEL_PROMO_DIR/port" 2> "$build/promoserver.log" &
  TOVANEL_PROMO_PID=$!
  local previous
  previous=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
  trap "tovanel_stop_promo_server${previous:+; $previous}" EXIT

  local port="" i
  for i in $(seq 1 100); do
    port=$(sed -n 's#^listening on http://127\.0\.0\.1:\([0-9]*\)$#\1#p' "$TOVANEL_PROMO_DIR/port")
    [ -n "$port" ] && break
    kill -0 "$TOVANEL_PROMO_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$port" ]; then
    echo "run.sh: the promotion server did not start (see $build/promoserver.log); the about page stays empty" >&2
    return 0
  fi
  export TOVANEL_PROMO_SERVER="http://127.0.0.1:$port"
  export TOVANEL_PROMO_APP_ID=1
  export TOVANEL_PROMO_SECRET="$key"
  echo "run.sh: promotion server on $TOVANEL_PROMO_SERVER (log: $build/promoserver.log)"
}

tovanel_stop_promo_server() {
  if [ -n "${TOVANEL_PROMO_PID:-}" ]; then
    kill "$TOVANEL_PROMO_PID" 2>/dev/null || true
    wait "$TOVANEL_PROMO_PID" 2>/dev/null || true
    TOVANEL_PROMO_PID=""
  fi
  [ -n "${TOVANEL_PROMO_DIR:-}" ] && rm -rf "$TOVANEL_PROMO_DIR"
  TOVANEL_PROMO_DIR=""
}
