#!/usr/bin/env python3
"""Serves the web edition's folder on 127.0.0.1 (any static server does; this one knows the
module's types)."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Older Pythons know none of these types, and a browser runs a module only with a script type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".mjs": "text/javascript", ".wasm": "application/wasm", ".webp": "image/webp",
                      ".webmanifest": "application/manifest+json"}


def main() -> None:
    folder, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    print(f"Open http://127.0.0.1:{server.server_address[1]}/ in a browser"
          " (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
