#!/usr/bin/env python3
"""A stand-in for the team chat's web API on 127.0.0.1, for the error
reporter's tests.

    chat_server.py MODE RECORD_FILE

MODE: "ok" answers {"ok": true, "ts": "1700000000.000100"}, "fail" answers
HTTP 500, "hang" reads the request and never answers (the client's time-out
ends it). Every request is appended to RECORD_FILE as one JSON line: path,
its form fields and its file parts (field, file name, type, size, whether it
is a PNG). The port, chosen free by the system, is printed as the first line
on stdout. Ends when stdin closes (the test ends) or on SIGTERM."""
import email.parser
import email.policy
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MODE = sys.argv[1]
RECORD = sys.argv[2]
LOCK = threading.Lock()
STOP = threading.Event()


def parse_form(content_type, body):
    fields, files = {}, []
    if not content_type.startswith("multipart/form-data"):
        return fields, files
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is None:
            fields[name] = data.decode("utf-8", "replace")
        else:
            files.append({"field": name, "filename": filename,
                          "type": part.get_content_type(), "size": len(data),
                          "png": data[:8] == b"\x89PNG\r\n\x1a\n"})
    return fields, files


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        fields, files = parse_form(self.headers.get("Content-Type", ""), body)
        with LOCK, open(RECORD, "a", encoding="utf-8") as out:
            out.write(json.dumps({"path": self.path, "fields": fields, "files": files}) + "\n")
        if MODE == "hang":
            STOP.wait(60)
            return
        if MODE == "fail":
            answer, status = b'{"ok":false,"error":"internal"}', 500
        else:
            answer, status = b'{"ok":true,"ts":"1700000000.000100"}', 200
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # the test holds the pipe open while it runs
    STOP.set()
    server.shutdown()


if __name__ == "__main__":
    main()
