#!/usr/bin/env bash
# Builds the two Debian packages in one step: build-package/orbstrike_<version>_<arch>.deb and
# build-package/orbstrike-data_<version>_all.deb, and shows what lintian says of them.
# Install them with: sudo apt-get install ./build-package/orbstrike_*.deb ./build-package/orbstrike-data_*.deb
set -euo pipefail
debs=()
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
BUILD="${ORB_PACKAGE_DIR:-build-package}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=OFF -DORB_BENCH=OFF >/dev/null
cmake --build "$BUILD"
(cd "$BUILD" && cpack -G DEB >/dev/null)
for name in orbstrike orbstrike-data; do
  deb="$(ls -t "$BUILD"/${name}_*.deb | head -n1)"
  echo "package: $deb"
  dpkg-deb --field "$deb" Package Version Architecture Depends
  debs+=("$deb")
done
if command -v lintian >/dev/null; then
  lintian --pedantic "${debs[@]}"
fi
