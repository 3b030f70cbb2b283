#!/usr/bin/env python3
"""Counts what a browser reads of the pages of a crawl: titles longer than a
limit and lang values whose language code is not a known code.

The pages are those the reports judge: internal records of the result file
with a checksum and "text/html" in their Content-Type, each checksum once (the
first record in list order). Each is fetched again from its address and read
with html.parser: the title is the text of the document's first title element
(not one inside an svg), references decoded, white space collapsed and
trimmed, as document.title gives it, its length counted in UTF-16 code units;
the language is the html element's lang attribute. A language code is the
value cut before a "-" that is not its first character, lower-cased.

Usage: browser_page_facts.py RESULT_FILE --codes core/language_codes.cpp
       [--max-title N] [--rows FILE]
"""
import argparse
import html
import html.parser
import re
import sys
import urllib.request

FIELD = re.compile(r"<(ISEXT|ISE|URI|CON|MD5)>(.*?)</\1>", re.S)


def pages(result_file):
    """(address) of each page the reports judge, in list order."""
    with open(result_file, encoding="utf-16") as f:
        text = f.read()
    seen = set()
    for line in text.splitlines():
        fields = {}
        for name, value in FIELD.findall(line):
            fields.setdefault(name, value.strip())
        external = fields.get("ISEXT", fields.get("ISE", "0")) == "1"
        checksum = fields.get("MD5", "")
        if external or not checksum or "text/html" not in fields.get("CON", ""):
            continue
        if checksum in seen:
            continue
        seen.add(checksum)
        yield fields["URI"]


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.lang = None
        self.seen_html = False
        self.title = None
        self.in_title = False
        self.svg_depth = 0
        self.parts = []

    def handle_starttag(self, tag, attrs):
        if tag == "html" and not self.seen_html:
            self.seen_html = True
            self.lang = dict(attrs).get("lang")
        elif tag == "svg":
            self.svg_depth += 1
        elif tag == "title" and self.title is None and not self.in_title and self.svg_depth == 0:
            self.in_title = True

    def handle_endtag(self, tag):
        if tag == "svg" and self.svg_depth:
            self.svg_depth -= 1
        elif tag == "title" and self.in_title:
            self.in_title = False
            self.title = " ".join(html.unescape("".join(self.parts)).split(None))

    def handle_data(self, data):
        if self.in_title:
            self.parts.append(data)

    def handle_entityref(self, name):
        if self.in_title:
            self.parts.append("&" + name + ";")

    def handle_charref(self, name):
        if self.in_title:
            self.parts.append("&#" + name + ";")


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def language_code(value):
    dash = value.find("-")
    code = value[:dash] if dash > 0 else value
    return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in code)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("result_file")
    parser.add_argument("--codes", required=True)
    parser.add_argument("--max-title", type=int, default=70)
    parser.add_argument("--rows")
    args = parser.parse_args()
    with open(args.codes, encoding="utf-8") as f:
        codes = set(re.findall(r'L"([^"]*)"', f.read().split("kLanguageCodes[]", 1)[1]))
    long_titles = []
    invalid = []
    count = 0
    for uri in pages(args.result_file):
        count += 1
        with urllib.request.urlopen(uri) as answer:
            charset = answer.headers.get_content_charset() or "utf-8"
            text = answer.read().decode(charset, errors="replace")
        reader = Reader()
        reader.feed(text)
        reader.close()
        if reader.in_title:
            reader.handle_endtag("title")
        title = reader.title or ""
        if utf16_length(title) > args.max_title:
            long_titles.append((utf16_length(title), title, uri))
        lang = reader.lang
        if lang is not None:
            lang = lang.strip(" \t\n\f\r")
        if lang and language_code(lang) not in codes:
            invalid.append((lang, uri))
    print(f"browser pages: {count}")
    print(f"browser long titles: {len(long_titles)}")
    print(f"browser invalid languages: {len(invalid)}")
    if args.rows:
        with open(args.rows, "w", encoding="utf-8") as f:
            for length, title, uri in long_titles:
                f.write(f"long\t{length}\t{title}\t{uri}\n")
            for lang, uri in invalid:
                f.write(f"lang\t{lang}\t{uri}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
