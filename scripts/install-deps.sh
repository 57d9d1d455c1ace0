#!/usr/bin/env bash
# Installs the Debian packages Neon Park builds and runs with. Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail

# What runs on the build machine itself.
tools=(build-essential cmake ninja-build pkg-config xvfb xauth clang-14 libclang-rt-14-dev python3 curl)
# What the game and its tests build and run against (scripts/test-arm64.sh installs these
# for arm64 as well, from `install-deps.sh --libraries`).
libraries=(
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libbullet-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  libvorbis-dev
)
if [ "${1:-}" = "--libraries" ]; then
  printf '%s\n' "${libraries[@]}"
  exit 0
fi
packages=("${tools[@]}" "${libraries[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
