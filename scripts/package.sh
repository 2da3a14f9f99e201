#!/usr/bin/env bash
# Builds the Debian package in one step: build-package/orbstrike_<version>_<arch>.deb.
# Install it with: sudo apt-get install ./build-package/orbstrike_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
BUILD="${ORB_PACKAGE_DIR:-build-package}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=OFF -DORB_BENCH=OFF >/dev/null
cmake --build "$BUILD"
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb="$(ls -t "$BUILD"/orbstrike_*.deb | head -n1)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends
