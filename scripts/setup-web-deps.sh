#!/usr/bin/env bash
# Installs the Debian 12 packages the web edition needs beside the desktop's (scripts/setup-deps.sh):
# the compiler, the font subsetter, node for headless runs, Chromium for the browser test, and
# what making the libraries from Debian's sources takes. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh

PACKAGES=(
  emscripten nodejs chromium fonttools sox libsox-fmt-base python3-pil
  dpkg-dev tcl make python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-web-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
if ! $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "setup-web-deps: could not install one of: ${missing[*]}" >&2
  exit 1
fi
