#!/usr/bin/env bash
# Tests the web edition: builds it (scripts/build-web.sh, with the download budget), checks that
# node plays the same game as the desktop build (every figure of the headless report but the
# frame costs, for a busy arena and a five-minute autoplay session), runs the page's half of the
# host under node, then plays the page in headless Chromium from a server on 127.0.0.1
# (scripts/web_browser_check.py).
#   ORB_NATIVE_BUILD  the desktop build to compare with (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
NATIVE="${ORB_NATIVE_BUILD:-build}"
WEB="${ORB_WEB_BUILD:-build-web}"
scripts/build-web.sh

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
figures() {  # report.json: the game's figures, without what the frames cost
  /usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d.pop("frame"); print(json.dumps(d, indent=1, sort_keys=True))' "$1"
}
passed=0 failed=0
same_game() {  # name flags...
  local name="$1"
  shift
  mkdir -p "$WORK/$name-native" "$WORK/$name-node"
  "$NATIVE/orbstrike" --headless "$@" --data-dir "$WORK/$name-native" \
    --report "$WORK/$name-native.json" >/dev/null 2>&1
  orb_node "$WEB/orbstrike-node.js" --headless "$@" --data-dir "$WORK/$name-node" \
    --resources "$PWD/$NATIVE/resources" --report "$WORK/$name-node.json" >/dev/null 2>&1
  if diff <(figures "$WORK/$name-native.json") <(figures "$WORK/$name-node.json"); then
    echo "  ok   node plays the desktop's game: $name ($*)"
    passed=$((passed + 1))
  else
    echo "  FAIL node and the desktop differ: $name ($*)"
    failed=$((failed + 1))
  fi
}
echo "test-web: the page's half of the host under node"
if node tests/web/host_page_test.js >"$WORK/host-page.log" 2>&1; then
  echo "  ok   tests/web/host_page_test.js ($(sed -n 's/^# pass //p' "$WORK/host-page.log") passed)"
  passed=$((passed + 1))
else
  cat "$WORK/host-page.log"
  echo "  FAIL tests/web/host_page_test.js"
  failed=$((failed + 1))
fi
echo "test-web: node against the desktop"
same_game busy --scenario busy --frames 600
same_game autoplay --autoplay --frames 18000

echo "test-web: headless Chromium"
# The desktop's picture of the busy arena's last frame, at the browser's window size.
mkdir -p "$WORK/shot"
"$NATIVE/orbstrike" --headless --scenario busy --frames 600 --window 540x960 \
  --data-dir "$WORK/shot" --report "$WORK/busy-shot.json" --screenshot "$WORK/native.png" \
  --at-frame 600 >/dev/null 2>&1
browser=0
/usr/bin/python3 scripts/web_browser_check.py "$WEB/page" "$WORK/busy-shot.json" \
  "$WORK/native.png" | tee "$WORK/browser.log" || browser=1
read -r bpassed bfailed < <(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$WORK/browser.log" | tail -n1)
[ -n "${bpassed:-}" ] || { bpassed=0; bfailed=1; }
echo "test-web: $((passed + bpassed)) passed, $((failed + bfailed)) failed"
[ "$failed" -eq 0 ] && [ "$bfailed" -eq 0 ] && [ "$browser" -eq 0 ]
