#!/usr/bin/python3
"""A real SMTP server on 127.0.0.1 for the e-mail tests (Debian's python3-aiosmtpd).

Listens on a free port, prints that port on its first line of output and then records what
it receives as JSON lines in the --record file: each EHLO, each AUTH attempt (with the login
and password as received and whether the connection was encrypted) and each accepted
message (envelope and the raw content, after the server undid the dot-stuffing).
Runs until it is killed.
"""

import argparse
import asyncio
import base64
import json
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def make_certificate(folder, name):
    """A self-signed certificate for name and 127.0.0.1; returns (cert, key)."""
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    if not os.path.exists(cert):
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
             "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert,
             "-days", "2", "-subj", "/CN=" + name,
             "-addext", "subjectAltName=DNS:%s,IP:127.0.0.1" % name],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Recorder:
    def __init__(self, path, accepted_login, reject_rcpt, data_delay, data_reply):
        self.path = path
        self.accepted_login = accepted_login
        self.reject_rcpt = reject_rcpt
        self.data_delay = data_delay
        self.data_reply = data_reply

    def write(self, record):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(json.dumps(record) + "\n")

    # aiosmtpd handler hooks
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self.write({"event": "ehlo", "name": hostname, "tls": session.ssl is not None})
        session.host_name = hostname
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.reject_rcpt:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.data_delay:
            await asyncio.sleep(self.data_delay)
        if self.data_reply:
            # As bytes: aiosmtpd would send a text in ASCII only. A line break parts the lines
            # of a multi-line reply.
            return self.data_reply.replace("\n", "\r\n").encode("utf-8")
        self.write({
            "event": "message",
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content": base64.b64encode(envelope.original_content).decode("ascii"),
            "tls": session.ssl is not None,
            "authenticated": bool(session.authenticated),
        })
        return "250 2.0.0 Message accepted"

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        login = password = None
        if isinstance(auth_data, LoginPassword):
            login = auth_data.login.decode("utf-8", "replace")
            password = auth_data.password.decode("utf-8", "replace")
        accepted = self.accepted_login is not None and \
            (login, password) == self.accepted_login
        self.write({"event": "auth", "mechanism": mechanism, "login": login,
                    "password": password, "tls": session.ssl is not None,
                    "accepted": accepted})
        return AuthResult(success=accepted, handled=False, auth_data=auth_data)


async def silent_client(reader, writer):
    # Accepts the connection and never greets, for the time-out test.
    try:
        await reader.read()
    finally:
        writer.close()


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--auth", help="the one LOGIN:PASSWORD that is accepted")
    parser.add_argument("--starttls", action="store_true", help="offer STARTTLS")
    parser.add_argument("--implicit-tls", action="store_true", help="TLS from the first byte")
    parser.add_argument("--tls-dir", help="folder for the self-signed certificate")
    parser.add_argument("--tls-name", default="localhost")
    parser.add_argument("--reject-rcpt", action="store_true", help="550 on every RCPT")
    parser.add_argument("--data-delay", type=float, default=0.0)
    parser.add_argument("--data-reply", help="reply to the end of DATA instead of 250")
    parser.add_argument("--silent", action="store_true", help="never send a greeting")
    args = parser.parse_args()

    loop = asyncio.get_running_loop()
    if args.silent:
        server = await asyncio.start_server(silent_client, "127.0.0.1", 0)
    else:
        accepted = tuple(args.auth.split(":", 1)) if args.auth else None
        recorder = Recorder(args.record, accepted, args.reject_rcpt, args.data_delay,
                            args.data_reply)
        context = None
        if args.starttls or args.implicit_tls:
            cert, key = make_certificate(args.tls_dir, args.tls_name)
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(cert, key)

        def factory():
            return SMTP(recorder, hostname="test.server",
                        tls_context=context if args.starttls else None,
                        auth_require_tls=False, authenticator=recorder.authenticate,
                        loop=loop)

        server = await loop.create_server(
            factory, "127.0.0.1", 0, ssl=context if args.implicit_tls else None)

    port = server.sockets[0].getsockname()[1]
    sys.stdout.write("%d\n" % port)
    sys.stdout.flush()
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
