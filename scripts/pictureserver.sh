#!/usr/bin/env bash
# Sourced by run.sh: starts tools/pictureserver on a free loopback port over the pictures
# the build made (build/generated/picture_server), with an account made up for this run,
# and hands the game its address and account through TOVANEL_PICTURE_SERVER* variables.
# The server stops when the calling script exits. tovanel_start_picture_server BUILD [RATE]:
# RATE, in bytes per second, paces every file sent (to watch a download's progress).
source "$(dirname "${BASH_SOURCE[0]}")/loopbackserver.sh"

tovanel_start_picture_server() {
  local build="$1" rate="${2:-0}"
  local server="$build/tools/pictureserver/tovanel_pictureserver"
  local root="$build/generated/picture_server"
  [ -x "$server" ] || { echo "run.sh: no picture server at $server; pictures will not download" >&2; return 0; }
  [ -d "$root" ] || echo "run.sh: $root is not built yet; the picture server lists nothing" >&2

  tovanel_server_dir PS
  local hex
  hex=$(od -An -tx1 -N24 /dev/urandom | tr -d ' \n')
  local user="tv${hex:0:8}" email="${hex:8:7}@tovanel.local" password="${hex:15:14}"
  printf '{"accounts": [{"username": "%s", "email": "%s", "password": "%s"}]}\n' \
    "$user" "$email" "$password" > "$TOVANEL_PS_DIR/accounts.json"

  if ! tovanel_server_launch PS "$build/pictureserver.log" \
      "$server" --root "$root" --accounts "$TOVANEL_PS_DIR/accounts.json" --port 0 \
      --bytes-per-second "$rate"; then
    echo "run.sh: the picture server did not start (see $build/pictureserver.log); pictures will not download" >&2
    return 0
  fi
  export TOVANEL_PICTURE_SERVER="http://127.0.0.1:$TOVANEL_SERVER_PORT"
  export TOVANEL_PICTURE_SERVER_USERNAME="$user"
  export TOVANEL_PICTURE_SERVER_EMAIL="$email"
  export TOVANEL_PICTURE_SERVER_PASSWORD="$password"
  echo "run.sh: picture server on $TOVANEL_PICTURE_SERVER (log: $build/pictureserver.log)"
}

tovanel_stop_picture_server() {
  tovanel_server_stop PS
}
