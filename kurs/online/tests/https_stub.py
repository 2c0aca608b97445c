#!/usr/bin/env python3
"""A throw-away HTTPS service for the tests: answers every request with a fixed
text ("{port}" in it becomes its port) and appends each request to a file, or
(mode "sessiz") never answers.
With a pages folder, a GET of a path whose file is in it gets that file."""
import http.server, os, socket, ssl, sys, time

cert, key, mode, body_file, answer = sys.argv[1:6]
pages = sys.argv[6] if len(sys.argv) > 6 else ""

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
    def endless(self, chunk, pause):
        """Mode "sonsuz" (data as fast as it goes) and "damla" (a byte now and
        then): an answer that never ends."""
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        try:
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                if pause:
                    time.sleep(pause)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def answer(self, body):
        if mode == "sonsuz":
            return self.endless(b"A" * 65536, 0)
        if mode == "damla":
            return self.endless(b"A", 0.2)
        with open(body_file, "ab") as f:
            f.write(self.command.encode() + b" " + self.path.encode() + b"\n")
            f.write(b"User-Agent: " + (self.headers.get("User-Agent") or "").encode() + b"\n")
            f.write(b"Content-Type: " + (self.headers.get("Content-Type") or "").encode() + b"\n\n")
            f.write(body)
        data = answer.replace("{port}", str(self.server.server_address[1])).encode("utf-8")
        page = os.path.join(pages, os.path.basename(self.path.split("?")[0])) if pages else ""
        if self.command == "GET" and page and os.path.isfile(page):
            with open(page, "rb") as f:
                data = f.read()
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
