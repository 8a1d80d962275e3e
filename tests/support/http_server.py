"""Test web server: serves a folder on 127.0.0.1, on a free port it prints first.

usage: http_server.py FOLDER [--no-ranges] [--no-head]
  --no-ranges  ignore Range headers (a server that cannot resume)
  --no-head    refuse HEAD with 405
"""
import os
import sys
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Handler(SimpleHTTPRequestHandler):
    ranges = True
    head = True

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        if not self.head:
            self.send_error(405)
            return
        super().do_HEAD()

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
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(Handler, directory=folder))
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
