#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and tries the result as a player's machine
# would: the installed binary runs headless from that prefix with no flag pointing at the
# resources, and the menu entry and metainfo pass their validators when those are present.
# With lintian installed, the build's two Debian packages are made and must show no error or
# warning under lintian --pedantic (not in a sanitizer build, whose binary is not a release's).
#   scripts/install-check.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$BUILD" --prefix "$prefix" >/dev/null
bin="$prefix/bin/orbstrike"
share="$prefix/share"
fail() { echo "install-check: $*" >&2; exit 1; }

[ -x "$bin" ] || fail "no executable at $bin"
[ -d "$share/orbstrike/scenes" ] || fail "no resources in $share/orbstrike"
for size in 16 32 48 64 128 256 512; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/orbstrike.png" ] || fail "no ${size}px icon"
done
desktop="$(ls "$share"/applications/*.desktop)"
metainfo="$(ls "$share"/metainfo/*.metainfo.xml)"
[ -s "$share/man/man6/orbstrike.6.gz" ] || fail "no manual page"

# The installed binary, run from elsewhere, with a fresh home and no resource override.
"$bin" --version | grep -q "^orbstrike [0-9]" || fail "--version printed no version"
(cd "$work" && env -u ORB_RESOURCES HOME="$work/home" XDG_DATA_HOME= \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$bin" --headless --frames 300 --report "$work/report.json") || fail "the installed game failed"
grep -q '"frames": 300' "$work/report.json" || fail "the installed game did not run 300 frames"
[ -d "$work/home/.local/share/orbstrike" ] || fail "no data folder under the fresh home"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli refused $metainfo"
fi
[ -s "$share/doc/orbstrike/copyright" ] || fail "no copyright file"
[ -s "$share/doc/orbstrike/changelog.gz" ] || fail "no changelog"

if command -v lintian >/dev/null && ! grep -q '^ORB_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt"; then
  (cd "$BUILD" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the packages"; }
  for p in orbstrike orbstrike-data; do
    ls "$work"/deb/${p}_*.deb >/dev/null 2>&1 || fail "no package $p"
  done
  contents="$(dpkg-deb --contents "$work"/deb/orbstrike_*.deb)"
  grep -q ' ./usr/games/orbstrike$' <<<"$contents" || fail "the package's binary is not in /usr/games"
  [ "$(dpkg-deb --field "$work"/deb/orbstrike-data_*.deb Architecture)" = all ] ||
    fail "orbstrike-data is not Architecture: all"
  # Pedantic notes (P:) and information (I:) are shown; errors and warnings fail.
  lintian --pedantic --fail-on error,warning "$work"/deb/*.deb || fail "lintian refused the packages"
fi
echo "install-check: installed into a temporary prefix; the game ran 300 frames from it"
