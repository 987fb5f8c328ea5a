#!/usr/bin/env python3
"""A small WebDAV server for the game services' tests, on a loopback port only.

It keeps its files in a real folder (--root) and speaks what the game uses: PROPFIND (depth 0), MKCOL,
GET, HEAD and PUT with If-Match / If-None-Match on strong ETags (checked and written under one lock, so
of two conflicting writes the first wins), Basic authentication against a password file, and the CORS
headers a page on another loopback port needs. Faults are switched on by the test, without
authentication, with POST /__fault/<name>:

  none       every fault off
  slow       every answer waits 10 s
  huge       GET of zimbor.sav sends 50 MB
  garbage    GET of zimbor.sav sends bytes that are no saved game
  redirect   every request is sent to another host with 307
  cut-put    a PUT is read halfway and the connection closed, as a server stopped mid-write
  unauthorized  every request is refused with 401

It prints "port N" once it listens.
"""
import argparse
import base64
import hashlib
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote

LOCK = threading.Lock()
STATE = {"fault": "none"}


def etag_of(data):
    return '"' + hashlib.sha1(data).hexdigest() + '"'


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ZimborTestDav/1"

    def log_message(self, format, *args):  # quiet unless asked
        if self.server.verbose:
            sys.stderr.write("webdav: " + (format % args) + "\n")

    # ---- plumbing ----
    def local_path(self):
        path = unquote(self.path.split("?", 1)[0])
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or "\\" in p for p in parts):
            return None
        return os.path.join(self.server.root, *parts)

    def cors(self):
        origin = self.headers.get("Origin")
        if origin and self.server.cors:
            self.send_header("Access-Control-Allow-Origin", origin)
            self.send_header("Access-Control-Allow-Credentials", "true")
            self.send_header("Access-Control-Expose-Headers", "ETag")
            self.send_header("Vary", "Origin")

    def answer(self, status, body=b"", headers=None):
        self.send_response(status)
        self.cors()
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def authorised(self):
        header = self.headers.get("Authorization", "")
        if not header.startswith("Basic "):
            return False
        try:
            user, _, password = base64.b64decode(header[6:]).decode("utf-8").partition(":")
        except Exception:
            return False
        return user == self.server.user and password == self.server.password

    def before(self):
        """Applies the faults and the password; True when the request may go on."""
        if self.path.startswith("/__fault/"):
            return True
        fault = STATE["fault"]
        if fault == "slow":
            time.sleep(10)
        if fault == "redirect":
            self.read_body()
            self.answer(307, headers={"Location": "http://elsewhere.invalid" + self.path})
            return False
        if fault == "unauthorized" or not self.authorised():
            self.read_body()
            self.answer(401, headers={"WWW-Authenticate": 'Basic realm="zimbor"'})
            return False
        return True

    # ---- methods ----
    def do_OPTIONS(self):
        self.send_response(204)
        self.cors()
        self.send_header("Access-Control-Allow-Methods", "GET, HEAD, PUT, PROPFIND, MKCOL, OPTIONS")
        self.send_header("Access-Control-Allow-Headers",
                         "Authorization, Depth, Content-Type, If-Match, If-None-Match, Cache-Control")
        self.send_header("Access-Control-Max-Age", "600")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_POST(self):
        self.read_body()
        if not self.path.startswith("/__fault/"):
            return self.answer(405)
        STATE["fault"] = self.path[len("/__fault/"):]
        self.answer(204)

    def do_PROPFIND(self):
        if not self.before():
            return
        self.read_body()
        path = self.local_path()
        if path is None or not os.path.exists(path):
            return self.answer(404)
        kind = "<d:collection/>" if os.path.isdir(path) else ""
        body = ('<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:"><d:response>'
                "<d:href>%s</d:href><d:propstat><d:prop><d:resourcetype>%s</d:resourcetype></d:prop>"
                "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>"
                % (self.path, kind)).encode()
        self.answer(207, body, {"Content-Type": "application/xml; charset=utf-8"})

    def do_MKCOL(self):
        if not self.before():
            return
        self.read_body()
        path = self.local_path()
        if path is None:
            return self.answer(403)
        if os.path.exists(path):
            return self.answer(405)
        if not os.path.isdir(os.path.dirname(path.rstrip("/"))):
            return self.answer(409)
        os.mkdir(path)
        self.answer(201)

    def do_GET(self):
        if not self.before():
            return
        path = self.local_path()
        fault = STATE["fault"]
        if path and path.endswith("zimbor.sav") and fault in ("huge", "garbage"):
            body = os.urandom(50 * 1024 * 1024) if fault == "huge" else os.urandom(3000)
            return self.answer(200, body, {"ETag": etag_of(body[:64])})
        if path is None or not os.path.isfile(path):
            return self.answer(404)
        with LOCK:
            with open(path, "rb") as f:
                data = f.read()
        self.answer(200, data, {"ETag": etag_of(data), "Content-Type": "application/octet-stream"})

    do_HEAD = do_GET

    def do_PUT(self):
        if not self.before():
            return
        path = self.local_path()
        if STATE["fault"] == "cut-put":
            length = int(self.headers.get("Content-Length") or 0)
            self.rfile.read(length // 2)
            self.close_connection = True
            self.connection.shutdown(2)
            return
        data = self.read_body()
        if path is None or os.path.isdir(path):
            return self.answer(403)
        if not os.path.isdir(os.path.dirname(path)):
            return self.answer(409)
        if_match = self.headers.get("If-Match")
        if_none_match = self.headers.get("If-None-Match")
        with LOCK:
            exists = os.path.isfile(path)
            current = None
            if exists:
                with open(path, "rb") as f:
                    current = etag_of(f.read())
            if if_none_match == "*" and exists:
                return self.answer(412)
            if if_match is not None and (not exists or (if_match != "*" and if_match != current)):
                return self.answer(412)
            temp = path + ".part"
            with open(temp, "wb") as f:
                f.write(data)
            os.replace(temp, path)
        self.answer(204 if exists else 201, headers={"ETag": etag_of(data)})


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up on a fault (a 50 MB answer cut off) is what the tests expect.
        if self.verbose:
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cors", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.root, exist_ok=True)
    server = Server(("127.0.0.1", args.port), Handler)
    server.root = os.path.abspath(args.root)
    server.user = args.user
    with open(args.password_file, encoding="utf-8") as f:
        server.password = f.read().strip()
    server.cors = args.cors
    server.verbose = args.verbose
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
