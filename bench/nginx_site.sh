# Shared by the bench scripts that serve a folder with nginx on loopback.
# Source it; the caller's $work is a temporary folder of its own.

# A TCP port on 127.0.0.1 that is free now.
free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The start of an nginx configuration that keeps every file nginx writes in
# $work and reads nothing of the system's but the MIME types; the caller adds
# its own lines of the http block and the block's closing brace.
nginx_conf_head() {
    mkdir -p "$work/logs"
    cat <<CONF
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
CONF
}

# A CA and a certificate for 127.0.0.1 signed by it, valid for a day, in
# $work/tls; sets tls to that folder.
make_test_tls() {
    tls="$work/tls"
    mkdir -p "$tls"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 \
        -subj "/CN=Quillmere benchmark CA" -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes \
        -subj "/CN=127.0.0.1" -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' > "$tls/server.ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
        -CAcreateserial -days 1 -extfile "$tls/server.ext" -out "$tls/server.pem" 2>/dev/null
}

# "name=value" pairs of a crawl_bench output file.
field() { tr ' ' '\n' < "$1" | sed -n "s/^$2=//p" | tail -n 1; }

# Installs the Debian package $1 with apt when its folder $2 is missing.
install_tree() {
    if [ ! -d "$2" ]; then
        sudo=""
        [ "$(id -u)" = 0 ] || sudo=sudo
        $sudo apt-get install -y "$1"
    fi
}

# Serves the folder $1 with nginx on 127.0.0.1 and sets $base to its address.
serve_folder() {
    port=$(free_port)
    {
        nginx_conf_head
        cat <<CONF
    server {
        listen 127.0.0.1:$port;
        root $1;
    }
}
CONF
    } > "$work/nginx.conf"
    nginx -p "$work" -c "$work/nginx.conf"
    base="http://127.0.0.1:$port/"
}
