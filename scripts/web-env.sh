# Sourced by the web scripts: what Debian's emscripten needs around it, and where the web
# edition's libraries are cached.
# emcc's JavaScript tools find acorn and friends through Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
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
