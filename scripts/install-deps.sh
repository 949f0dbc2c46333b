#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Runs apt-get only as root; otherwise names what to install and fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format universal-ctags
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libasound2-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  rapidjson-dev libsimdjson-dev libpugixml-dev libstb-dev libpng-dev zlib1g-dev libdeflate-dev libtiff-dev
  libfreetype-dev
  libsqlite3-dev libcli11-dev
  default-jdk-headless
  python3-cairo python3-numpy python3-pil python3-fonttools vorbis-tools fontconfig
  fonts-comfortaa fonts-league-spartan fonts-motoya-l-maruberi fonts-noto-cjk
  fonts-liberation2 fonts-dejavu-core fonts-nanum
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
