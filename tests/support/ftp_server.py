"""Test FTP server: one account over a folder on 127.0.0.1, on a free port it prints
first. The user and the password come on standard input, one line each.

usage: ftp_server.py FOLDER [--tls CERT_OUT]
  --tls  require TLS on control and data; the server's self-signed certificate is
         written to CERT_OUT for the client to trust. Exits with 3 when pyOpenSSL is
         not installed.
"""
import datetime
import ipaddress
import logging
import os
import signal
import sys
import tempfile

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(cert_out):
    """Writes the certificate to cert_out; returns a file with certificate and key."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.utcnow()
    cert = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(minutes=5))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
        .sign(key, hashes.SHA256())
    )
    cert_pem = cert.public_bytes(serialization.Encoding.PEM)
    key_pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                serialization.NoEncryption())
    with open(cert_out, "wb") as f:
        f.write(cert_pem)
    both = tempfile.NamedTemporaryFile(suffix=".pem", delete=False)
    both.write(cert_pem + key_pem)
    both.close()
    return both.name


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
