#!/usr/bin/python3
"""A loopback SMTP server for the bulk e-mail tests: STARTTLS required,
authentication with one user, every message parsed back with the email
package and written as one JSON line. Prints "PORT <n>" when ready and runs
until its standard input closes.

Arguments: certificate key user password output-file [options]
Options: --port N (listen there), --die-after N (the process ends abruptly
when message N+1 arrives, as a server that goes down mid-run),
--no-starttls (clear text only), --no-auth (the server offers no
authentication).
"""
import argparse
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    cert, key, user, password, out = sys.argv[1:6]
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--die-after", type=int, default=-1)
    parser.add_argument("--no-starttls", action="store_true")
    parser.add_argument("--no-auth", action="store_true")
    opts = parser.parse_args(sys.argv[6:])
    received = [0]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == user
              and auth_data.password.decode() == password)
        return AuthResult(success=ok, handled=False)

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            # A mailbox the server does not have.
            if address.startswith("yok@"):
                return "550 5.1.1 No such user"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            received[0] += 1
            if 0 <= opts.die_after < received[0]:
                os._exit(1)
            msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
            body = msg.get_body(("html",))
            plain = msg.get_body(("plain",))
            parts = []
            for part in msg.walk():
                if part.is_multipart():
                    continue
                parts.append({
                    "type": part.get_content_type(),
                    "cid": part.get("Content-ID", ""),
                    "filename": part.get_filename() or "",
                    "disposition": part.get_content_disposition() or "",
                    "size": len(part.get_payload(decode=True) or b""),
                })
            record = {
                "rcpt": envelope.rcpt_tos,
                "mail_from": envelope.mail_from,
                "tls": session.ssl is not None,
                "subject": str(msg["Subject"]),
                "message_id": str(msg["Message-ID"]),
                "dnt": str(msg.get("Disposition-Notification-To", "")),
                "top": msg.get_content_type(),
                "html": body.get_content() if body is not None else "",
                "plain": plain.get_content() if plain is not None else "",
                "parts": parts,
                "defects": len(msg.defects),
            }
            with open(out, "a", encoding="utf-8") as f:
                f.write(json.dumps(record, ensure_ascii=False) + "\n")
            return "250 OK"

    port = opts.port
    if port == 0:
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
        s.close()
    tls = not opts.no_starttls
    auth = not opts.no_auth
    controller = Controller(Handler(), hostname="127.0.0.1", port=port,
                            tls_context=context if tls else None, require_starttls=tls,
                            authenticator=authenticator if auth else None,
                            auth_require_tls=tls, auth_required=auth)
    controller.start()
    print("PORT", port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
