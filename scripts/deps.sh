#!/usr/bin/env bash
# Debian packages the game needs to build and run. Sourced by run.sh and test.sh.
TOVANEL_PACKAGES=(
  cmake ninja-build clang libclang-rt-14-dev lld g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev libcairo2-dev
  fonts-dejavu-core openssl ca-certificates
)

# Installs what is missing when we are root; otherwise prints the exact command and fails.
tovanel_ensure_packages() {
  local missing=()
  for p in "${TOVANEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" || {
      echo "apt-get install failed" >&2; return 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}
