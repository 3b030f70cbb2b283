#!/bin/sh
# Serves a start page linking to fifty pages with nginx on 127.0.0.1, each a
# gzip body (sent as such, with "Content-Encoding: gzip") that decodes to MB
# megabytes of blanks, crawls them RUNS times with crawl_bench and prints, per
# run, the URLs given up without a response, the seconds and the peak memory.
# Every page should be answered: its body is cut at the body limit.
#
# Usage: bench/run_huge_gzip_bench.sh [--timeout S] [MB] [THREADS] [RUNS]
set -eu
cd "$(dirname "$0")/.."
timeout=10
if [ "${1:-}" = "--timeout" ]; then timeout=$2; shift 2; fi
megabytes=${1:-4096}
threads=${2:-50}
runs=${3:-3}
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/nginx_site.sh
mkdir -p "$work/site/big" "$work/logs"
head -c "${megabytes}M" /dev/zero | tr '\0' ' ' | gzip -9 > "$work/big.gz"
{
    echo '<html><body>'
    for i in $(seq 1 50); do
        ln "$work/big.gz" "$work/site/big/p$i.html"
        echo "<a href=\"/big/p$i.html\">$i</a>"
    done
    echo '</body></html>'
} > "$work/site/index.html"
# nginx's workers may run as another user: they must be able to read the site.
chmod -R a+rX "$work"

port=$(free_port)
{
    nginx_conf_head
    cat <<CONF
    server {
        listen 127.0.0.1:$port;
        root $work/site;
        location /big/ { add_header Content-Encoding gzip; }
    }
}
CONF
} > "$work/nginx.conf"
nginx -p "$work" -c "$work/nginx.conf"

echo "gzip body: $(stat -c %s "$work/big.gz") bytes, decoding to $megabytes MB; $threads threads; TIMEOUT $timeout"
printf '%-4s %12s %8s %12s\n' run no_response seconds peak_rss_mb
for run in $(seq 1 "$runs"); do
    out="$work/crawl-$run.txt"
    ./build/bench/crawl_bench --url "http://127.0.0.1:$port/" --threads "$threads" --retries 0 \
        --timeout "$timeout" --data "$work/data-$run" > "$out"
    no_response=$(tr ' ' '\n' < "$out" | sed -n 's/^no_response=//p')
    seconds=$(tr ' ' '\n' < "$out" | sed -n 's/^seconds=//p')
    rss=$(tr ' ' '\n' < "$out" | sed -n 's/^peak_rss_mb=//p')
    printf '%-4s %12s %8s %12s\n' "$run" "$no_response" "$seconds" "$rss"
done
