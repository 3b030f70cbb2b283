#!/usr/bin/env python3
"""Reads a result file (UTF-16 with byte-order mark, one tagged line per URL)
and prints how many internal URLs it holds and how many of them got no answer
(status 0 after a failed request); with --urls FILE, writes every URL with its
status, one per line, sorted, for comparing the crawls of two builds."""
import re
import sys


def tag(line, name):
    found = re.search(f"<{name}>(.*?)</{name}>", line, re.IGNORECASE)
    return found.group(1).strip() if found else ""


def main():
    args = sys.argv[1:]
    urls_out = None
    if "--urls" in args:
        at = args.index("--urls")
        urls_out = args[at + 1]
        del args[at:at + 2]
    with open(args[0], encoding="utf-16") as f:
        lines = [line for line in f.read().splitlines() if line]
    internal = unanswered = 0
    rows = []
    for line in lines:
        status = int(tag(line, "SIN") or 0)
        rows.append(f"{tag(line, 'URI')} {status}")
        if tag(line, "ISE") == "1":
            continue
        internal += 1
        if status == 0 and int(tag(line, "ERR") or 0) > 0:
            unanswered += 1
    print(f"internal_urls={internal} internal_no_response={unanswered}")
    if urls_out:
        with open(urls_out, "w") as out:
            out.write("\n".join(sorted(rows)) + "\n")


main()
