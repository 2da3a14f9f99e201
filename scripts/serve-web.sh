#!/usr/bin/env bash
# Serves the built web edition (scripts/build-web.sh) on this machine only and prints its address.
#   ORB_WEB_BUILD  the web build folder (default build-web); ORB_WEB_PORT (default 8034)
set -euo pipefail
cd "$(dirname "$0")/.."
PAGE="${ORB_WEB_BUILD:-build-web}/page"
if [ ! -f "$PAGE/index.html" ]; then
  echo "serve-web: no page in $PAGE; run scripts/build-web.sh first" >&2
  exit 1
fi
exec python3 scripts/web_server.py "$PAGE" "${ORB_WEB_PORT:-8034}"
