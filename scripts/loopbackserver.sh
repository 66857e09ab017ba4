#!/usr/bin/env bash
# Sourced by the scripts that start one of the local servers (scripts/pictureserver.sh,
# scripts/promoserver.sh): a private folder for the server's files, the start on a free
# loopback port it prints as "listening on http://127.0.0.1:PORT", and the stop, chained
# onto the calling script's EXIT trap. NAME picks the variables TOVANEL_<NAME>_DIR and
# TOVANEL_<NAME>_PID.

# tovanel_server_dir NAME: makes TOVANEL_<NAME>_DIR, a folder only this user can read.
tovanel_server_dir() {
  local var="TOVANEL_${1}_DIR"
  if [ -z "${!var:-}" ]; then
    printf -v "$var" '%s' "$(mktemp -d "${TMPDIR:-/tmp}/tovanel-${1,,}-XXXXXX")"
    chmod 700 "${!var}"
  fi
}

# tovanel_server_launch NAME LOG COMMAND...: starts the server in the background with its
# errors in LOG and waits up to 5 s for its port, left in TOVANEL_SERVER_PORT; fails (1)
# when it did not come up. Either way the calling script's exit stops it.
tovanel_server_launch() {
  local name=$1 log=$2
  shift 2
  tovanel_server_dir "$name"
  local dir_var="TOVANEL_${name}_DIR" pid_var="TOVANEL_${name}_PID"
  "$@" > "${!dir_var}/port" 2> "$log" &
  printf -v "$pid_var" '%s' "$!"
  local previous
  previous=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
  # shellcheck disable=SC2064  # the name is fixed now, on purpose
  trap "tovanel_server_stop $name${previous:+; $previous}" EXIT

  TOVANEL_SERVER_PORT=""
  local _
  for _ in $(seq 1 100); do
    TOVANEL_SERVER_PORT=$(sed -n 's#^listening on http://127\.0\.0\.1:\([0-9]*\)$#\1#p' "${!dir_var}/port")
    [ -n "$TOVANEL_SERVER_PORT" ] && return 0
    kill -0 "${!pid_var}" 2>/dev/null || break
    sleep 0.05
  done
  return 1
}

# tovanel_server_stop NAME: stops the server and removes its folder (nothing when not started).
tovanel_server_stop() {
  local dir_var="TOVANEL_${1}_DIR" pid_var="TOVANEL_${1}_PID"
  if [ -n "${!pid_var:-}" ]; then
    kill "${!pid_var}" 2>/dev/null || true
    wait "${!pid_var}" 2>/dev/null || true
    printf -v "$pid_var" '%s' ""
  fi
  [ -n "${!dir_var:-}" ] && rm -rf "${!dir_var}"
  printf -v "$dir_var" '%s' ""
}
