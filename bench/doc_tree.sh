# Shared by the bench scripts that crawl a documentation tree from a Debian
# package. Source it from the repository's root with $1 the tree and $2 the
# number of threads; it installs what is missing, serves the tree with nginx on
# 127.0.0.1 and sets $root, $start, $base, $threads, $crawl_bench and $work
# (a temporary folder removed at exit).
#   cmake:     cmake-doc, /usr/share/doc/cmake-doc/html, from the root
#   rust:      rust-doc, /usr/share/doc/rust-doc/html, from core/
#   rust-book: rust-doc, /usr/share/doc/rust-doc/html, the book, from book/
tree=${1:-cmake}
threads=${2:-50}
case "$tree" in
    cmake) package=cmake-doc; root=/usr/share/doc/cmake-doc/html; start= ;;
    rust) package=rust-doc; root=/usr/share/doc/rust-doc/html; start=core/ ;;
    rust-book) package=rust-doc; root=/usr/share/doc/rust-doc/html; start=book/ ;;
    *) echo "unknown tree: $tree" >&2; exit 2 ;;
esac
command -v nginx >/dev/null || ./scripts/install-deps
[ -x build/bench/crawl_bench ] || ./scripts/build

work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/nginx_site.sh
install_tree "$package" "$root"
serve_folder "$root"
crawl_bench=${CRAWL_BENCH:-./build/bench/crawl_bench}
