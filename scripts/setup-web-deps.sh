#!/usr/bin/env bash
# Installs the Debian 12 packages the web edition needs beside the desktop's (scripts/setup-deps.sh):
# the compiler, the font subsetter, node for headless runs, Chromium for the browser test, and
# what making the libraries from Debian's sources takes. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
# The desktop's packages and these, through the one installer.
exec scripts/setup-deps.sh \
  emscripten nodejs chromium fonttools sox libsox-fmt-base python3-pil \
  dpkg-dev tcl make python3
