#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs. Idempotent: prints nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  fonts-tlwg-loma-ttf fonts-noto-core fonts-wqy-microhei
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libcurl4-openssl-dev libfmt-dev libcpp-httplib-dev
  libpq-dev libssl-dev postgresql postgresql-common openssl
  libpng-dev libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
