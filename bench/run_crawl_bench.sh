#!/bin/sh
# Serves a synthetic site of PAGES pages with nginx on 127.0.0.1, over HTTP and
# over HTTPS (a test CA and a server certificate for 127.0.0.1 made for this run
# only), crawls it headless with crawl_bench and, on the same site, with
# wget --spider -r, and prints the figures side by side.
#
# Usage: [CRAWL_BENCH=path] bench/run_crawl_bench.sh [--schemes "http https"] [--no-wget] [--gzip] [--window] PAGES [THREADS] [-- SITE_GEN_OPTIONS]
# CRAWL_BENCH: another build's crawl_bench (absolute, or from the repository's root),
# to compare builds.
# --window: also crawls the HTTP site through the crawl window under Xvfb.
# --gzip: nginx sends HTML and CSS gzip-encoded to clients that accept it.
# The CA is handed to crawl_bench with --ca-file and to wget with
# --ca-certificate; the system's trust store is not touched.
set -eu
cd "$(dirname "$0")/.."
schemes="http https"
use_window=0
use_wget=1
gzip=off
while [ $# -gt 0 ]; do
    case "$1" in
        --schemes) schemes=$2; shift 2 ;;
        --no-wget) use_wget=0; shift ;;
        --gzip) gzip=on; shift ;;
        --window) use_window=1; shift ;;
        *) break ;;
    esac
done
pages=${1:-1000}
threads=${2:-50}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build
crawl_bench=${CRAWL_BENCH:-./build/bench/crawl_bench}

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/nginx_site.sh
./build/bench/site_gen "$pages" "$work/site" "$@"
# nginx's workers may run as another user: they must be able to read the site.
chmod -R a+rX "$work"

http_port=$(free_port)
https_port=$(free_port)

make_test_tls

{
    nginx_conf_head
    cat <<CONF
    ssl_session_cache shared:bench:10m;
    gzip $gzip;
    gzip_types text/css;
    server {
        listen 127.0.0.1:$http_port;
        listen 127.0.0.1:$https_port ssl;
        ssl_certificate $tls/server.pem;
        ssl_certificate_key $tls/server.key;
        root $work/site;
    }
}
CONF
} > "$work/nginx.conf"
nginx -p "$work" -c "$work/nginx.conf"

results="$work/results"
: > "$results"
for scheme in $schemes; do
    if [ "$scheme" = https ]; then port=$https_port; ca="--ca-file $tls/ca.pem"; else port=$http_port; ca=""; fi
    url="$scheme://127.0.0.1:$port/"
    out="$work/crawl-$scheme.txt"
    # shellcheck disable=SC2086
    "$crawl_bench" --url "$url" --threads "$threads" --data "$work/data-$scheme" $ca > "$out"
    urls=$(field "$out" urls)
    ceiling=$(python3 -c "print(f'{$urls * 0.075 / $threads:.2f}')")
    printf '%s quillmere %s %s %s %s %s %s %s\n' "$scheme" "$urls" "$(field "$out" seconds)" \
        "$(field "$out" cpu_seconds)" "$(field "$out" cpu_ms_per_url)" \
        "$(field "$out" peak_rss_mb)" "$(field "$out" post_crawl_seconds)" "$ceiling" >> "$results"
    if [ "$use_wget" = 1 ]; then
        cert=""
        [ "$scheme" = https ] && cert="--ca-certificate=$tls/ca.pem"
        # shellcheck disable=SC2086
        /usr/bin/time -f '%e %U %S %M' -o "$work/wget-time.txt" \
            wget --spider -r -l inf -nd -nv -e robots=off $cert -o "$work/wget.log" "$url" || true
        wget_urls=$(grep -c ' URL: \| URL:' "$work/wget.log" || true)
        read -r w_seconds w_user w_system w_rss <<EOF
$(tail -n 1 "$work/wget-time.txt")
EOF
        python3 -c "
u=$wget_urls; cpu=$w_user+$w_system
print('$scheme wget', u, '$w_seconds', f'{cpu:.2f}', f'{cpu*1000/max(u,1):.3f}', f'{$w_rss/1024:.1f}', '-', '-')
" >> "$results"
    fi
done

printf '%-6s %-9s %7s %8s %8s %11s %8s %10s %8s\n' scheme program urls seconds cpu_s cpu_ms/url rss_mb post_crawl ceiling
while read -r scheme program urls seconds cpu per_url rss post ceiling; do
    printf '%-6s %-9s %7s %8s %8s %11s %8s %10s %8s\n' "$scheme" "$program" "$urls" "$seconds" "$cpu" "$per_url" "$rss" "$post" "$ceiling"
done < "$results"

if [ "$use_window" = 1 ]; then
    xvfb-run -a ./build/bench/crawl_window_bench "http://127.0.0.1:$http_port/" "$threads" "$work/window-data"
fi
