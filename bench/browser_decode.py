#!/usr/bin/env python3
"""Compares the program's decoders with a browser's, sequence by sequence.

For each encoding, every lead byte is written with every following byte
(and, for the encodings of three and four bytes, their longer sequences),
one sequence a line, inside a <plaintext> element of a page served from
127.0.0.1 with the encoding in its Content-Type. Headless Chromium's
--dump-dom gives the browser's text; build/bench/decode_file gives ours.
Lines that differ are printed with both readings.

Usage: browser_decode.py BUILD_DIR [ENCODING ...] [--show N]
"""
import argparse
import http.server
import os
import subprocess
import sys
import tempfile
import threading

# Pairs on which the browser stops with an illegal instruction rather than
# decode them: the four Big5 pairs that give a letter and a combining mark.
BROWSER_CRASHES = {"big5": {b"\x88\x62", b"\x88\x64", b"\x88\xa3", b"\x88\xa5"}}

ALL = range(0x20, 0x100)
HIGH = range(0x80, 0x100)


def pairs(leads=HIGH, trails=ALL):
    return [bytes([a, b]) for a in leads for b in trails]


def gb18030():
    seqs = pairs()
    for a in list(range(0x81, 0x85)) + [0x85, 0x8F, 0x90, 0xE3, 0xE4, 0xFE]:
        digits = range(0x30, 0x3A) if a <= 0x84 else [0x30, 0x35, 0x39]
        lasts = range(0x30, 0x3A) if a <= 0x84 else [0x30, 0x39]
        seqs += [bytes([a, b, c, d]) for b in digits for c in range(0x80, 0x100) for d in lasts]
    seqs += [b"\x81\x30", b"\x81\x30\x81", b"\x81\x30\x20", b"\x81\x30\x81\x20", b"\x81\x30\xff\x30"]
    return seqs


def euc_jp():
    # The browser reads the pair after a broken 0x8F sequence from JIS X 0212
    # still, unless a whole one comes between.
    seqs = pairs(range(0x80, 0x90)) + [b"\x8f\xb0\xa1"] + pairs(range(0x90, 0x100))
    seqs += [bytes([0x8F, a, b]) for a in range(0xA1, 0xFF) for b in range(0xA1, 0xFF)]
    seqs += [bytes([0x8F, 0xB0, b]) for b in ALL] + [b"\x8f", b"\x8f\xb0", b"\x8e\x20"]
    return seqs


def iso_2022_jp():
    jis = [b"\x1b$B" + bytes([a, b]) + b"\x1b(B" for a in range(0x21, 0x7F) for b in range(0x21, 0x7F)]
    kana = [b"\x1b(I" + bytes([b]) + b"\x1b(B" for b in range(0x20, 0x80)]
    roman = [b"\x1b(J" + bytes([b]) + b"\x1b(B" for b in range(0x20, 0x80)]
    odd = [b"\x1b(Bx", b"\x1b(B\x1b(Bx", b"\x1b$Bx", b"\x1b$B0\x1b(B", b"\x1b$B0\n\x1b(B",
           b"\x1b(Xab", b"\x1b$Xab", b"\x1bx", b"\x1b\x1b(Bx", b"\x0e\x0f", b"\x1b(I\x1b$B0!\x1b(B",
           b"\x1b$@0!\x1b(J\\~\x1b(B", b"\x1b(I1\x80\x1b(B", b"\x1b$B\x800!\x1b(B"]
    return jis + kana + roman + odd


def utf8():
    seqs = pairs()
    seqs += [bytes([a, b, c]) for a in range(0xE0, 0xF0) for b in range(0x70, 0xD0) for c in (0x41, 0x80, 0xBF, 0xC0)]
    seqs += [bytes([a, b, 0x80, d]) for a in range(0xF0, 0xF8) for b in range(0x70, 0xD0) for d in (0x41, 0x80, 0xBF, 0xC0)]
    return seqs


CASES = {
    "utf-8": utf8,
    "big5": pairs,
    "euc-kr": pairs,
    "shift_jis": pairs,
    "euc-jp": euc_jp,
    "iso-2022-jp": iso_2022_jp,
    "gbk": pairs,
    "gb18030": gb18030,
}


def serve(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            label = self.path.strip("/")
            if label not in CASES:
                self.send_error(404)
                return
            with open(os.path.join(folder, label), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=" + label)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser_text(url):
    profile = tempfile.mkdtemp()
    out = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--user-data-dir=" + profile, "--dump-dom", url],
        capture_output=True, check=False).stdout.decode("utf-8", "surrogateescape")
    start = out.find("<plaintext>") + len("<plaintext>")
    end = out.rfind("</plaintext>")
    return out[start:end]


def compare(build, folder, server, label, seqs, show):
    skip = BROWSER_CRASHES.get(label, set())
    seqs = [s for s in seqs if s not in skip]
    with open(os.path.join(folder, label), "wb") as f:
        f.write(b"<plaintext>" + b"\n".join(seqs))
    body = os.path.join(folder, label + ".body")
    with open(body, "wb") as f:
        f.write(b"\n".join(seqs))
    ours = subprocess.run([os.path.join(build, "bench", "decode_file"), label, body],
                          capture_output=True, check=True).stdout.decode("utf-8").split("\n")
    theirs = browser_text("http://127.0.0.1:%d/%s" % (server.server_port, label)).split("\n")
    if len(ours) != len(theirs):
        print("%s: %d lines ours, %d the browser's" % (label, len(ours), len(theirs)))
        return 1
    wrong = [(s, a, b) for s, a, b in zip(seqs, ours, theirs) if a != b]
    print("%s: %d sequences, %d differ" % (label, len(seqs), len(wrong)))
    for s, a, b in wrong[:show]:
        hexes = lambda t: " ".join("%04X" % ord(c) for c in t)
        print("  %s  ours %s  browser %s" % (s.hex(" "), hexes(a), hexes(b)))
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("encodings", nargs="*")
    parser.add_argument("--show", type=int, default=20)
    args = parser.parse_args()
    folder = tempfile.mkdtemp()
    server = serve(folder)
    failed = 0
    for label in args.encodings or CASES:
        failed |= compare(args.build, folder, server, label, CASES[label](), args.show)
    server.shutdown()
    return failed


if __name__ == "__main__":
    sys.exit(main())
