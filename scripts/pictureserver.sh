#!/usr/bin/env bash
# Sourced by run.sh: starts tools/pictureserver on a free loopback port over the pictures
# the build made (build/generated/picture_server), with an account made up for this run,
# and hands the game its address and account through TOVANEL_PICTURE_SERVER* variables.
# The server stops when the calling script exits.

tovanel_start_picture_server() {
  local build="$1"
  local server="$build/tools/pictureserver/tovanel_pictureserver"
  local root="$build/generated/picture_server"
  [ -x "$server" ] || { echo "run.sh: no picture server at $server; pictures will not download" >&2; return 0; }
  [ -d "$root" ] || echo "run.sh: $root is not built yet; the picture server lists nothing" >&2

  TOVANEL_PS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tovanel-pictureserver-XXXXXX")
  chmod 700 "$TOVANEL_PS_DIR"
  local hex
  hex=$(od -An -tx1 -N24 /dev/urandom | tr -d ' \n')
  local user="tv${hex:0:8}" email="${hex:8:7}@tovanel.local" password="${hex:15:14}"
  printf '{"accounts": [{"username": "%s", "email": "%s", "password": "%s"}]}\n' \
    "$user" "$email" "$password" > "$TOVANEL_PS_DIR/accounts.json"

  "$server" --root "$root" --accounts "$TOVANEL_PS_DIR/accounts.json" --port 0 \
    > "$TOVANEL_PS_DIR/port" 2> "$build/pictureserver.log" &
  TOVANEL_PS_PID=$!
  trap tovanel_stop_picture_server EXIT

  local port="" i
  for i in $(seq 1 100); do
    port=$(sed -n 's#^listening on http://127\.0\.0\.1:\([0-9]*\)$#\1#p' "$TOVANEL_PS_DIR/port")
    [ -n "$port" ] && break
    kill -0 "$TOVANEL_PS_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$port" ]; then
    echo "run.sh: the picture server did not start (see $build/pictureserver.log); pictures will not download" >&2
    return 0
  fi
  export TOVANEL_PICTURE_SERVER="http://127.0.0.1:$port"
  export TOVANEL_PICTURE_SERVER_USERNAME="$user"
  export TOVANEL_PICTURE_SERVER_EMAIL="$email"
  export TOVANEL_PICTURE_SERVER_PASSWORD="$password"
  echo "run.sh: picture server on $TOVANEL_PICTURE_SERVER (log: $build/pictureserver.log)"
}

tovanel_stop_picture_server() {
  if [ -n "${TOVANEL_PS_PID:-}" ]; then
    kill "$TOVANEL_PS_PID" 2>/dev/null || true
    wait "$TOVANEL_PS_PID" 2>/dev/null || true
    TOVANEL_PS_PID=""
  fi
  [ -n "${TOVANEL_PS_DIR:-}" ] && rm -rf "$TOVANEL_PS_DIR"
  TOVANEL_PS_DIR=""
}
