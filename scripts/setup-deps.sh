#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need, when they are missing,
# and any further packages named on the command line (scripts/setup-web-deps.sh names the web
# edition's). Safe to run again; uses sudo only when not root.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev nettle-dev libcairo2-dev libfreetype-dev
  libfontconfig-dev
  libvorbis-dev sox
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-roboto-unhinted fonts-wqy-microhei
  xvfb xauth xdg-utils python3-pil
  desktop-file-utils appstream dpkg-dev file lintian python3 python3-jsonschema
  default-jdk-headless
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
if ! $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "setup-deps: could not install one of: ${missing[*]} (is this Debian 12 with its main archive reachable?)" >&2
  exit 1
fi
