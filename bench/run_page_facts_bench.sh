#!/bin/sh
# Crawls a documentation tree from a Debian package with crawl_bench, served by
# nginx on 127.0.0.1, and sets the long-title and invalid-language rows of its
# reports beside what a browser reads of the same pages, counted by
# bench/browser_page_facts.py. The package is installed with apt when missing.
#
# Usage: [CRAWL_BENCH=path] bench/run_page_facts_bench.sh [cmake|rust|rust-book] [THREADS]
#   CRAWL_BENCH: another build's crawl_bench, to compare; by default
#   build/bench/crawl_bench. The trees are listed in bench/doc_tree.sh.
set -eu
cd "$(dirname "$0")/.."
. bench/doc_tree.sh
"$crawl_bench" --url "$base$start" --threads "$threads" --data "$work/data" > "$work/crawl.txt"
grep -E '^urls' "$work/crawl.txt"
# Rows of the two detail pages: each row's first cell has its own class.
echo "program long titles: $(grep -o '<td class="longred">' "$work"/data/*.report.loti.html | wc -l)"
echo "program invalid languages: $(grep -o '<td class="red">' "$work"/data/*.report.inla.html | wc -l)"
python3 bench/browser_page_facts.py "$work"/data/*.vynq.root --codes core/language_codes.cpp
