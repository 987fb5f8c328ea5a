#!/usr/bin/env python3
"""Serves a folder on localhost for the web build: python3 web_server.py FOLDER [PORT] [-q] [--report].

Any static server will do for the site; this one adds the right types for the game's files, sends the
compressed copy the build wrote beside a file (FILE.br, else FILE.gz) with its Content-Encoding when the
browser accepts it, and asks browsers to check back before reusing their own copies, so a fresh build
shows at the next reload (the service worker keeps what offline play needs). It prints the address once
it listens; port 0 picks a free port. -q keeps the request log quiet; --report prints one line for each
response, "served PATH BYTES ENCODING", BYTES being what went over the wire (headers and body).
"""
import email.utils
import functools
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class CountingWriter:
    """The connection's writer, counting what passes through it."""

    def __init__(self, inner):
        self.inner = inner
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.inner.write(data)

    def __getattr__(self, name):
        return getattr(self.inner, name)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".json": "application/json",
        ".data": "application/octet-stream",
    }

    def handle_one_request(self):
        self.wfile = CountingWriter(self.wfile)
        self.served_encoding = "identity"
        super().handle_one_request()
        if "--report" in sys.argv and getattr(self, "command", None):
            path = self.path.split("?", 1)[0]
            print(f"served {path} {self.wfile.count} {self.served_encoding}", flush=True)
        self.wfile = self.wfile.inner

    def accepted_encodings(self):
        header = self.headers.get("Accept-Encoding", "")
        names = set()
        for part in header.split(","):
            name, _, quality = part.strip().partition(";")
            if quality.strip().replace(" ", "") in ("q=0", "q=0.0"):
                continue
            names.add(name.strip().lower())
        return names

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        chosen, encoding = path, None
        accepted = self.accepted_encodings()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        stat = os.stat(path)
        if "If-Modified-Since" in self.headers and "If-None-Match" not in self.headers:
            try:
                since = email.utils.parsedate_to_datetime(self.headers["If-Modified-Since"])
                if int(stat.st_mtime) <= since.timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError, IndexError):
                pass
        file = open(chosen, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
            self.served_encoding = encoding
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return file

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if "-q" not in sys.argv:
            super().log_message(format, *args)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("-")]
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
