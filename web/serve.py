#!/usr/bin/python3
"""Serves the browser build (build/web) on 127.0.0.1 for a desktop browser or, with
--host 0.0.0.0, for a phone on the same network.

- sends the brotli or gzip copy the build made to a browser that accepts it (Content-Encoding,
  Vary), and the WebAssembly type that streaming compilation needs;
- files named after their content (name.HASH.ext) are kept by the browser for good; the page,
  the service worker and anything else are asked for again each time, and answered 304 when
  unchanged (ETag);
- --https: serves over TLS with a certificate made on the spot by openssl (kept in
  build/web-cert, valid for this machine's names and addresses). Browsers allow the offline copy
  and the install only on a secure origin: https, or http on the device's own localhost;
- --log-bytes: prints one line per answer ("sent PATH BYTES"), for the browser test's count of
  what a visit downloads.

Usage: serve.py [--dir build/web] [--host 127.0.0.1] [--port 8080] [--https] [--quiet] [--log-bytes]
"""

import argparse
import hashlib
import http.server
import ipaddress
import os
import re
import socket
import ssl
import subprocess
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
# The copies the build wrote, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header, coding):
    """Whether an Accept-Encoding header takes `coding` (q=0 refuses it)."""
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() == coding:
            q = re.search(r"q\s*=\s*([0-9.]+)", params)
            return not q or float(q.group(1)) > 0
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    protocol_version = "HTTP/1.1"

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        sent, coding = path, None
        wants = self.headers.get("Accept-Encoding", "")
        for name, suffix in ENCODINGS:
            if accepted(wants, name) and os.path.isfile(path + suffix):
                sent, coding = path + suffix, name
                break
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        tag = '"%s%s"' % (self.server.etag(sent), "-" + coding if coding else "")
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(size))
        self.send_header("ETag", tag)
        if HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page and the service worker are asked for again each time (304 when unchanged).
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.counted = size
        return f

    def do_GET(self):
        self.counted = 0
        super().do_GET()
        if self.server.log_bytes:
            print("sent %s %d" % (self.path, self.counted), flush=True)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler):
        super().__init__(address, handler)
        self.tags = {}

    def etag(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        if key not in self.tags:
            with open(path, "rb") as f:
                self.tags[key] = hashlib.sha256(f.read()).hexdigest()[:16]
        return self.tags[key]


def local_names():
    """This machine's names and addresses, for the certificate."""
    names, addresses = {"localhost", socket.gethostname()}, {"127.0.0.1", "::1"}
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None):
            addresses.add(info[4][0])
    except OSError:
        pass
    try:  # the address other machines reach this one by (no packet is sent)
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))
            addresses.add(s.getsockname()[0])
    except OSError:
        pass
    return sorted(names), sorted(a for a in addresses if ipaddress.ip_address(a.split("%")[0]))


def certificate(folder):
    """A self-signed certificate and its key, made with openssl for this machine's names."""
    os.makedirs(folder, exist_ok=True)
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    names, addresses = local_names()
    alt = ",".join(["DNS:" + n for n in names] + ["IP:" + a.split("%")[0] for a in addresses])
    stamp = os.path.join(folder, "names.txt")
    if os.path.isfile(cert) and os.path.isfile(key) and os.path.isfile(stamp) and open(stamp).read() == alt:
        return cert, key, alt
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "30", "-subj", "/CN=Ring Fight (local)", "-addext", "subjectAltName=" + alt,
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.chmod(key, 0o600)
    with open(stamp, "w") as f:
        f.write(alt)
    return cert, key, alt


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--dir", default=os.path.join(here, "..", "build", "web"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--https", action="store_true", help="serve over TLS with a certificate made here")
    parser.add_argument("--cert-dir", default=os.path.join(here, "..", "build", "web-cert"))
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--log-bytes", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        print("serve.py: no browser build in %s (run make web)" % args.dir, file=sys.stderr)
        return 1
    site = os.path.abspath(args.dir)
    cert = None
    if args.https:
        cert, key, alt = certificate(os.path.abspath(args.cert_dir))
    os.chdir(site)
    server = Server((args.host, args.port), Handler)
    server.quiet = args.quiet
    server.log_bytes = args.log_bytes
    scheme = "http"
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    host, port = server.server_address[:2]
    print("Ring Fight: %s://%s:%d/" % (scheme, host, port), flush=True)
    if cert:
        print("  certificate %s, for %s; a phone asks once whether to trust it" % (cert, alt), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
