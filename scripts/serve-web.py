#!/usr/bin/env python3
"""Serves the web build (a static site) with the MIME types the page needs.

    scripts/serve-web.py [--address 127.0.0.1] [--port 8080] [FOLDER]

Only this machine can reach the default address. To play on a phone on the same network,
ask for it: --address 0.0.0.0 (or this machine's own address); the URLs to open are printed.
"""
import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The service worker and the shell are looked at again on every visit; the service
        # worker caches the rest under the build's version.
        if self.path.split("?")[0] in ("/", "/index.html", "/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("DRAGFLICK_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def lan_addresses():
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the route
            found.add(s.getsockname()[0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--address", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("folder", nargs="?", default="build/web")
    a = p.parse_args()
    if not os.path.isfile(os.path.join(a.folder, "index.html")):
        sys.exit(f"serve-web: no page in {a.folder} (run make web first)")
    handler = functools.partial(Handler, directory=a.folder)
    try:
        server = http.server.ThreadingHTTPServer((a.address, a.port), handler)
    except OSError as e:
        sys.exit(f"serve-web: cannot listen on {a.address}:{a.port}: {e.strerror}")
    port = server.server_address[1]
    hosts = lan_addresses() if a.address in ("0.0.0.0", "") else [a.address]
    for h in hosts or ["127.0.0.1"]:
        print(f"Dragflick: http://{h}:{port}/", flush=True)
    if a.address not in ("127.0.0.1", "localhost", "::1"):
        print("(reachable from other machines on this network; Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
