#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need. Idempotent: when every
# package is present it only checks and returns. Uses the package manager and nothing else.
# (xvfb: a virtual X server on which a test opens the game in a real window; postgresql: the
# server tests start a throwaway cluster; wrk: bench/server-load.sh; python3: the include-layer
# check.)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libssl-dev libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum fonts-noto-color-emoji
  xvfb xauth
  libcpp-httplib-dev libpq-dev postgresql wrk
  python3
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
