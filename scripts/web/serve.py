#!/usr/bin/env python3
"""Serves the page (build/web) on 127.0.0.1: serve.py [PORT]. Sends the right
types for .wasm/.js/.data and the two headers that make the page cross-origin
isolated, which the game's threads (SharedArrayBuffer) need. Prints the
address to open once it listens."""
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("CRONEHOUSE_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8080
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "web")
    handler = functools.partial(PageHandler, directory=os.path.normpath(root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Crone House is served at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
