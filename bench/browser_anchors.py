#!/usr/bin/env python3
"""Counts, in a static HTML tree, the fragment references a browser cannot
resolve, independently of the crawler.

Walks the pages reachable from a start address (those whose address begins
with it, as the crawler's internal rule has it) (links of a, area, link, iframe,
img, script, embed, object and source elements, as the crawler follows them),
reads each with the standard library's html.parser (which decodes character
references and reads quoted attribute values to their closing quote, ">"
included, as a browser does) and resolves every internal link with a fragment
as HTML's "find a potential indicated element" does: an element whose id is
the fragment, else an a element with that name; the fragment first as the URL
holds it (percent-encoded where the URL parser encodes: controls, blank, ",
<, >, ` and non-ASCII), then percent-decoded as UTF-8; "#top" (any case)
scrolls to the top. A fragment into a page that does not exist is unresolved.

Prints the figures and, with --rows FILE, one line per unresolved (page,
fragment) pair: the page URL, a tab and "#" + the fragment with blanks as %20,
the form the crawler reports.

Usage: browser_anchors.py ROOT START_PATH BASE_URL [--rows FILE]
"""
import html.parser
import os
import sys
import urllib.parse

LINK_ATTRIBUTES = {
    "a": "href", "area": "href", "link": "href", "iframe": "src", "img": "src",
    "script": "src", "embed": "data", "object": "data", "source": "src",
}


class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.names = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if name == "id":
                self.ids.add(value)
            elif name == "name" and tag == "a":
                self.names.add(value)
            if LINK_ATTRIBUTES.get(tag) == name:
                self.links.append(value)

    handle_startendtag = handle_starttag


def clean_href(href):
    # The URL parser drops tabs and line breaks and trims controls and blanks.
    href = "".join(c for c in href if c not in "\t\n\r")
    return href.strip("".join(chr(i) for i in range(0x21)))


def encode_fragment(fragment):
    out = []
    for c in fragment:
        if ord(c) < 0x20 or ord(c) == 0x7F or c in ' "<>`' or ord(c) > 0x7E:
            out.append("".join("%%%02X" % b for b in c.encode("utf-8", "surrogatepass")))
        else:
            out.append(c)
    return "".join(out)


def is_resolved(page, fragment, ignore_case=False):
    """page: (ids, names) or None; fragment: as the URL holds it."""
    if page is None:
        return False
    ids, names = page
    decoded = urllib.parse.unquote(fragment, encoding="utf-8", errors="replace")
    for candidate in (fragment, decoded):
        if ignore_case:
            if candidate.lower() in {v.lower() for v in ids | names}:
                return True
        elif candidate in ids or candidate in names:
            return True
    return decoded.lower() == "top"


def main():
    args = sys.argv[1:]
    rows_file = None
    if "--rows" in args:
        at = args.index("--rows")
        rows_file = args[at + 1]
        del args[at:at + 2]
    root, start, base = args
    base = base.rstrip("/") + "/"
    pages = {}  # URL without fragment -> (ids, names) or None
    # Internal: what begins with the start address, as the crawler's rule has it.
    prefix = urllib.parse.urljoin(base, start)
    queue = [prefix]
    seen = set(queue)
    references = {}  # (target URL, fragment as in the URL) -> referring pages
    written = {}  # the same key -> the fragment as the link wrote it
    while queue:
        url = queue.pop()
        path = urllib.parse.unquote(urllib.parse.urlsplit(url).path)[1:]
        if path == "" or path.endswith("/"):
            path += "index.html"
        file = os.path.join(root, path)
        if not os.path.isfile(file):
            pages[url] = None
            continue
        if not file.endswith(".html"):
            continue
        reader = PageReader()
        with open(file, encoding="utf-8", errors="replace") as f:
            reader.feed(f.read())
        reader.close()
        pages[url] = (reader.ids, reader.names)
        for href in reader.links:
            href = clean_href(href)
            if not href or href.startswith(("mailto:", "javascript:", "data:")):
                continue
            absolute = urllib.parse.urljoin(url, href)
            target, _, fragment = absolute.partition("#")
            target = target[:-1] if target.endswith("?") else target
            if not target.startswith(prefix):
                continue
            if "#" in absolute and fragment:
                key = (target, encode_fragment(fragment))
                references.setdefault(key, set()).add(url)
                written.setdefault(key, fragment)
            if target not in seen:
                seen.add(target)
                queue.append(target)
    unresolved = [key for key in references if not is_resolved(pages.get(key[0]), key[1])]
    by_case = [key for key in references
               if not is_resolved(pages.get(key[0]), key[1], ignore_case=True)]
    links = sum(len(references[key]) for key in unresolved)
    html_pages = sum(1 for p in pages.values() if p is not None)
    print(f"pages={html_pages} references={len(references)} unresolved={len(unresolved)} "
          f"unresolved_links={links} unresolved_ignoring_case={len(by_case)}")
    if rows_file:
        with open(rows_file, "w", encoding="utf-8") as f:
            for key in sorted(unresolved):
                f.write(f"{key[0]}\t#{written[key].replace(' ', '%20')}\n")


if __name__ == "__main__":
    main()
