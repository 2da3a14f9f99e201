# Sourced by the web scripts: what Debian's emscripten needs around it, and where the web
# edition's libraries are cached.
# emcc's JavaScript tools find acorn and friends through Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Debian's emscripten runs on Debian's python3, not on whichever python3 comes first on PATH (a
# pyenv shim there would put its own start-up and version choice under every emcc call).
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
# A failing step names itself, also where its own output is kept quiet.
set -E
trap 'echo "${BASH_SOURCE[0]##*/}: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
# Outside the checkout, so a fresh clone or a clean build keeps it.
ORB_WEB_DEPS_CACHE="${ORB_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbstrike/web-deps}"
export ORB_WEB_DEPS_CACHE
# node >= 18 would fetch() the wasm file instead of reading it.
orb_node() {
    local major
    major="$(node --version | sed 's/^v\([0-9]*\).*/\1/')"
    if [ "$major" -ge 18 ]; then
        node --no-experimental-fetch "$@"
    else
        node "$@"
    fi
}
