#!/bin/sh
# Crawls a documentation tree from a Debian package with crawl_bench, served by
# nginx on 127.0.0.1, and sets the long-title and invalid-language rows of its
# reports beside what a browser reads of the same pages, counted by
# bench/browser_page_facts.py. The package is installed with apt when missing.
#
# Usage: [CRAWL_BENCH=path] bench/run_page_facts_bench.sh [cmake|rust] [THREADS]
#   CRAWL_BENCH: another build's crawl_bench, to compare; by default
#   build/bench/crawl_bench
#   cmake: cmake-doc, /usr/share/doc/cmake-doc/html, from the root
#   rust:  rust-doc, /usr/share/doc/rust-doc/html, the book, from book/
set -eu
cd "$(dirname "$0")/.."
tree=${1:-cmake}
threads=${2:-50}
case "$tree" in
    cmake) package=cmake-doc; root=/usr/share/doc/cmake-doc/html; start= ;;
    rust) package=rust-doc; root=/usr/share/doc/rust-doc/html; start=book/ ;;
    *) echo "unknown tree: $tree" >&2; exit 2 ;;
esac
if [ ! -d "$root" ]; then
    sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get install -y "$package"
fi
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/nginx_site.sh
port=$(free_port)
{
    nginx_conf_head
    cat <<CONF
    server {
        listen 127.0.0.1:$port;
        root $root;
    }
}
CONF
} > "$work/nginx.conf"
nginx -p "$work" -c "$work/nginx.conf"

base="http://127.0.0.1:$port/"
crawl_bench=${CRAWL_BENCH:-./build/bench/crawl_bench}
"$crawl_bench" --url "$base$start" --threads "$threads" --data "$work/data" > "$work/crawl.txt"
grep -E '^urls' "$work/crawl.txt"
# Rows of the two detail pages: each row's first cell has its own class.
echo "program long titles: $(grep -o '<td class="longred">' "$work"/data/*.report.loti.html | wc -l)"
echo "program invalid languages: $(grep -o '<td class="red">' "$work"/data/*.report.inla.html | wc -l)"
python3 bench/browser_page_facts.py "$work"/data/*.vynq.root --codes core/language_codes.cpp
