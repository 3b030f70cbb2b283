#!/bin/sh
# Crawls a documentation tree that Debian installs, served by nginx with its
# default settings (kept connections included) on 127.0.0.1, over HTTP and over
# HTTPS (a test CA made for this run only), and prints for each scheme the
# URLs found, the internal URLs without an answer (0 on a sound crawl) and the
# processor time. The package is installed with apt when missing.
#
# Usage: [CRAWL_BENCH=path] bench/run_doc_crawl_bench.sh [python|cmake|postgres] [THREADS] [RETRIES] [OUT]
#   CRAWL_BENCH: another build's crawl_bench, to compare builds
#   python: python3.11-doc, /usr/share/doc/python3.11/html (the default)
#   cmake:  cmake-doc, /usr/share/doc/cmake-doc/html
#   postgres: postgresql-doc-15, /usr/share/doc/postgresql-doc-15/html
#   THREADS 50 and RETRIES 0 by default; OUT: a folder that gets each
#   scheme's sorted URL list with statuses (urls-http.txt, urls-https.txt)
#   and its report files (reports-http/, reports-https/)
set -eu
cd "$(dirname "$0")/.."
tree=${1:-python}
threads=${2:-50}
retries=${3:-0}
out=${4:-}
case "$tree" in
    python) package=python3.11-doc; root=/usr/share/doc/python3.11/html ;;
    cmake) package=cmake-doc; root=/usr/share/doc/cmake-doc/html ;;
    postgres) package=postgresql-doc-15; root=/usr/share/doc/postgresql-doc-15/html ;;
    *) echo "unknown tree: $tree" >&2; exit 2 ;;
esac
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build
crawl_bench=${CRAWL_BENCH:-./build/bench/crawl_bench}

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/nginx_site.sh
install_tree "$package" "$root"
make_test_tls
http_port=$(free_port)
https_port=$(free_port)
{
    nginx_conf_head
    cat <<CONF
    server {
        listen 127.0.0.1:$http_port;
        listen 127.0.0.1:$https_port ssl;
        ssl_certificate $tls/server.pem;
        ssl_certificate_key $tls/server.key;
        root $root;
    }
}
CONF
} > "$work/nginx.conf"
nginx -p "$work" -c "$work/nginx.conf"

printf '%-6s %7s %14s %20s %8s %8s %12s\n' scheme urls internal_urls internal_no_response cpu_s seconds \
    peak_rss_mb
for scheme in http https; do
    if [ "$scheme" = https ]; then port=$https_port; ca="--ca-file $tls/ca.pem"; else port=$http_port; ca=""; fi
    result="$work/crawl-$scheme.txt"
    # shellcheck disable=SC2086
    "$crawl_bench" --url "$scheme://127.0.0.1:$port/" --threads "$threads" --retries "$retries" \
        --data "$work/data-$scheme" $ca > "$result"
    project=$(head -n 1 "$result")
    urls_file=""
    if [ -n "$out" ]; then
        mkdir -p "$out/reports-$scheme"
        urls_file="--urls $out/urls-$scheme.txt"
        cp "$project".report*.html "$out/reports-$scheme/"
    fi
    # shellcheck disable=SC2086
    summary=$(python3 bench/result_urls.py "$project.root" $urls_file)
    internal=$(echo "$summary" | tr ' ' '\n' | sed -n 's/^internal_urls=//p')
    unanswered=$(echo "$summary" | tr ' ' '\n' | sed -n 's/^internal_no_response=//p')
    printf '%-6s %7s %14s %20s %8s %8s %12s\n' "$scheme" "$(field "$result" urls)" "$internal" \
        "$unanswered" "$(field "$result" cpu_seconds)" "$(field "$result" seconds)" \
        "$(field "$result" peak_rss_mb)"
done
