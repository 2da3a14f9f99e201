#!/usr/bin/env python3
"""A static server for the web edition's page on 127.0.0.1 only: the right type for .wasm, no
caching (a rebuilt page is never served stale). `web_server.py DIR [PORT]` prints the address and
serves until stopped; tests import serve() and get the server and its address."""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: a test's log stays readable
        pass


def serve(directory, port=0, background=False):
    handler = functools.partial(Handler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    if background:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, address


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: web_server.py DIR [PORT]")
    server, address = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8034)
    print("Orb Strike is served at %sindex.html (Ctrl+C stops)" % address, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
