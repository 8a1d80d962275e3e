"""Test web server: serves a folder on 127.0.0.1, on a free port it prints first.

usage: http_server.py FOLDER [--no-ranges] [--no-head] [--cut BYTES] [--tls CERT_OUT]
  --no-ranges  ignore Range headers (a server that cannot resume)
  --no-head    refuse HEAD with 405
  --cut        send only the first BYTES of each ".exe" file and hang up, as a connection
               that breaks in the middle of a download
  --cut-suffix cut the files whose name ends so instead of ".exe"
  --tls        speak HTTPS; the server's self-signed certificate is written to CERT_OUT
               for the client to trust. Exits with 3 when the cryptography module is
               not installed.
"""
import os
import ssl
import sys
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Handler(SimpleHTTPRequestHandler):
    ranges = True
    head = True
    cut = None
    cut_suffix = ".exe"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        if not self.head:
            self.send_error(405)
            return
        super().do_HEAD()

    def copyfile(self, source, outputfile):
        if self.cut is None or not self.path.endswith(self.cut_suffix):
            return super().copyfile(source, outputfile)
        outputfile.write(source.read(self.cut))
        outputfile.flush()
        self.close_connection = True

    def send_head(self):
        wanted = self.headers.get("Range", "")
        path = self.translate_path(self.path)
        if not (self.ranges and wanted.startswith("bytes=") and os.path.isfile(path)):
            return super().send_head()
        size = os.path.getsize(path)
        start = int(wanted[len("bytes="):].split("-")[0] or 0)
        if start >= size:
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        f = open(path, "rb")
        f.seek(start)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        self.send_header("Content-Length", str(size - start))
        self.end_headers()
        return f


def main():
    folder = sys.argv[1]
    Handler.ranges = "--no-ranges" not in sys.argv
    Handler.head = "--no-head" not in sys.argv
    if "--cut" in sys.argv:
        Handler.cut = int(sys.argv[sys.argv.index("--cut") + 1])
    if "--cut-suffix" in sys.argv:
        Handler.cut_suffix = sys.argv[sys.argv.index("--cut-suffix") + 1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(Handler, directory=folder))
    if "--tls" in sys.argv:
        try:
            from test_certificate import make_certificate
            both = make_certificate(sys.argv[sys.argv.index("--tls") + 1])
        except ImportError:
            print("cryptography missing", file=sys.stderr)
            sys.exit(3)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(both)
        os.unlink(both)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
