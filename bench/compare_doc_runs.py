#!/usr/bin/env python3
"""Compares the OUT folders of two runs of run_doc_crawl_bench.sh (two builds on
one tree): the URL lists with their statuses and every report file, with the
server's port, the dates and the project file names set aside. Referrer lists
are compared as sets, since their order follows the order of the answers; one
cut at the referrer limit only by its length, since it holds whichever
referrers answered first. Prints the files that differ and the report rows.

Usage: bench/compare_doc_runs.py BEFORE_OUT AFTER_OUT
"""
import glob
import re
import sys

REFERRER_LIMIT = 200


def normalized(text):
    text = re.sub(r'127\.0\.0\.1:\d+', 'HOST', text)
    text = re.sub(r'\d{2}[/.]\d{2}[/.]\d{4}(&nbsp;| )[\d:]{8}', 'DATE', text)
    text = re.sub(r'[0-9a-f]{15}\.vynq', 'PROJECT', text)

    def referrers(match):
        parts = match.group(2).split('<br>')
        if len(parts) - 1 >= REFERRER_LIMIT:
            return f'{match.group(1)}{parts[0]} [{len(parts) - 1} referrers]{match.group(3)}'
        return match.group(1) + '<br>'.join([parts[0]] + sorted(parts[1:])) + match.group(3)

    return re.sub(r'(<div class="rli">)(.*?)(</div>)', referrers, text)


def read(path):
    with open(path, encoding='utf-8-sig') as f:
        return normalized(f.read())


def main(before, after):
    differs = False
    for scheme in ('http', 'https'):
        if read(f'{before}/urls-{scheme}.txt') != read(f'{after}/urls-{scheme}.txt'):
            print(f'urls-{scheme}.txt differs')
            differs = True
        for path in sorted(glob.glob(f'{before}/reports-{scheme}/*.html')):
            suffix = path.split('.vynq', 1)[1]
            other = glob.glob(f'{after}/reports-{scheme}/*.vynq{suffix}')
            if not other or read(path) != read(other[0]):
                print(f'{scheme} report {suffix} differs')
                differs = True
    rows = sum(read(p).count('<tr>') for p in glob.glob(f'{before}/reports-*/*.html'))
    print('differ' if differs else 'same URL lists, statuses and report files', f'({rows} report rows)')
    return 1 if differs else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
