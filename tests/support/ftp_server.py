"""Test FTP server: one account over a folder on 127.0.0.1, on a free port it prints
first. The user and the password come on standard input, one line each.

usage: ftp_server.py FOLDER [--tls CERT_OUT]
  --tls  require TLS on control and data; the server's self-signed certificate is
         written to CERT_OUT for the client to trust. Exits with 3 when pyOpenSSL is
         not installed.
"""
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from test_certificate import make_certificate


def main():
    folder = sys.argv[1]
    user = sys.stdin.readline().rstrip("\n")
    password = sys.stdin.readline().rstrip("\n")
    logging.basicConfig(level=logging.CRITICAL)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

    handler = FTPHandler
    if "--tls" in sys.argv:
        try:
            from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        except ImportError:
            print("pyOpenSSL missing", file=sys.stderr)
            sys.exit(3)

        class DataHandler(TLS_DTPHandler):
            # Clients start TLS on a data connection before sending their transfer
            # command; pyftpdlib would take that early traffic for a hang-up.
            def readable(self):
                return self._ssl_accepting or super().readable()

        handler = TLS_FTPHandler
        handler.certfile = make_certificate(sys.argv[sys.argv.index("--tls") + 1])
        handler.dtp_handler = DataHandler
        handler.tls_control_required = True
        handler.tls_data_required = True

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmwMT")
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # a refused login answers at once, keeping tests fast
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    try:
        server.serve_forever()
    finally:
        if "--tls" in sys.argv:
            os.unlink(handler.certfile)


if __name__ == "__main__":
    main()
