#!/bin/sh
# Crawls a documentation tree from a Debian package with crawl_bench, served by
# nginx on 127.0.0.1, and sets the missing-anchor rows it reports beside the
# fragment references a browser cannot resolve in the same tree, counted by
# bench/browser_anchors.py. The package is installed with apt when missing.
#
# Usage: [CRAWL_BENCH=path] bench/run_anchor_bench.sh [cmake|rust] [THREADS]
#   CRAWL_BENCH: another build's crawl_bench (one that prints the missing-anchor
#   figures), to compare; by default build/bench/crawl_bench
#   cmake: cmake-doc, /usr/share/doc/cmake-doc/html, from the root
#   rust:  rust-doc, /usr/share/doc/rust-doc/html, from core/
set -eu
cd "$(dirname "$0")/.."
. bench/doc_tree.sh
"$crawl_bench" --url "$base$start" --threads "$threads" --data "$work/data" \
    --anchors "$work/crawler-rows.txt" > "$work/crawl.txt"
grep -E '^(urls|missing_anchor)' "$work/crawl.txt"
python3 bench/browser_anchors.py "$root" "$start" "$base" --rows "$work/browser-rows.txt"
sort -o "$work/crawler-rows.txt" "$work/crawler-rows.txt"
sort -o "$work/browser-rows.txt" "$work/browser-rows.txt"
echo "rows only the crawler reports: $(comm -23 "$work/crawler-rows.txt" "$work/browser-rows.txt" | wc -l)"
comm -23 "$work/crawler-rows.txt" "$work/browser-rows.txt" | head -n 20
echo "rows only the browser count holds: $(comm -13 "$work/crawler-rows.txt" "$work/browser-rows.txt" | wc -l)"
comm -13 "$work/crawler-rows.txt" "$work/browser-rows.txt" | head -n 20
