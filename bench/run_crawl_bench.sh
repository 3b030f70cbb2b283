#!/bin/sh
# Serves a synthetic site of PAGES pages with nginx on 127.0.0.1 and crawls it
# headless with crawl_bench; with "window", also through the crawl window under
# Xvfb. Usage: bench/run_crawl_bench.sh PAGES [THREADS] [window]
set -eu
cd "$(dirname "$0")/.."
pages=${1:-1000}
threads=${2:-50}
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
./build/bench/site_gen "$pages" "$work/site"
# nginx's workers may run as another user: they must be able to read the site.
chmod -R a+rX "$work"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null || echo 18080)
mkdir -p "$work/logs"
cat > "$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 1024; }
http {
    access_log off;
    include /etc/nginx/mime.types;
    client_body_temp_path $work/logs;
    proxy_temp_path $work/logs;
    fastcgi_temp_path $work/logs;
    uwsgi_temp_path $work/logs;
    scgi_temp_path $work/logs;
    server {
        listen 127.0.0.1:$port;
        root $work/site;
    }
}
CONF
nginx -p "$work" -c "$work/nginx.conf"
./build/bench/crawl_bench --url "http://127.0.0.1:$port/" --threads "$threads" --data "$work/data"
if [ "${3:-}" = window ]; then
    xvfb-run -a ./build/bench/crawl_window_bench "http://127.0.0.1:$port/" "$threads" "$work/window-data"
fi
