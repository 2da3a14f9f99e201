#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it; extra arguments go to the game.
# Also builds what an install takes (icons, manual page, changelog), so `cmake --install build`
# works after it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orbstrike orb_install_files
exec build/orbstrike "$@"
