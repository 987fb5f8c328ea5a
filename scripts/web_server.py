#!/usr/bin/env python3
"""Serves a folder on localhost for the web build: python3 web_server.py FOLDER [PORT].

Any static server will do for the site; this one adds the right types for the game's files and asks
browsers not to keep their own copies, so a fresh build shows at the next reload (the service worker
keeps what offline play needs). It prints the address once it listens; port 0 picks a free port.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if "-q" not in sys.argv:
            super().log_message(format, *args)


def main():
    arguments = [a for a in sys.argv[1:] if a != "-q"]
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    folder = arguments[0]
    port = int(arguments[1]) if len(arguments) > 1 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Zimbor is served at http://localhost:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
