#!/usr/bin/env python3
"""A throw-away HTTPS service for the tests: answers every request with a fixed
text and keeps the last request body, or (mode "sessiz") never answers."""
import http.server, socket, ssl, sys, time

cert, key, mode, body_file, answer = sys.argv[1:6]

if mode == "sessiz":
    srv = socket.socket()
    srv.bind(("127.0.0.1", 0))
    srv.listen(5)
    print(srv.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = srv.accept()
        held.append(conn)

class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self, body):
        with open(body_file, "wb") as f:
            f.write(self.command.encode() + b" " + self.path.encode() + b"\n")
            f.write(b"User-Agent: " + (self.headers.get("User-Agent") or "").encode() + b"\n")
            f.write(b"Content-Type: " + (self.headers.get("Content-Type") or "").encode() + b"\n\n")
            f.write(body)
        data = answer.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.answer(b"")

    def do_POST(self):
        self.answer(self.rfile.read(int(self.headers.get("Content-Length", "0"))))

    def log_message(self, *args):
        pass

httpd = http.server.HTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
print(httpd.server_address[1], flush=True)
httpd.serve_forever()
