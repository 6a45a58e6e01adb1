#!/usr/bin/python3
"""Serves the browser game (build/web, or the folder given) on 127.0.0.1 and prints its address.

    tools/serve-web.py [folder] [--port N]

Port 0 (the default) takes a free one. Only this machine can reach it; for a web host, copy the
folder there as it is (README).
"""

import argparse
import functools
import http.server
import os
import sys

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".pref": "application/octet-stream",
    }

    def end_headers(self):
        # A new build is picked up by the service worker's own cache, not by stale HTTP caches.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("VANTORIA_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=os.path.join(here, "build", "web"))
    parser.add_argument("--port", type=int, default=0)
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "index.html")):
        sys.exit(f"serve-web: no page in {options.folder} (tools/build-web.sh makes it)")
    handler = functools.partial(PageHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
