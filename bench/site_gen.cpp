// Writes a synthetic website for the crawl benchmark: N pages in folders, each
// with navigation, links to other pages (some with fragments), a style sheet,
// images, a few broken links and external links.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string PagePath(int n) {
    return "/section-" + std::to_string(n % 50) + "/page-" + std::to_string(n) + ".html";
}

std::string Page(int n, int pages, std::mt19937& random) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Page " +
        std::to_string(n) + " of the benchmark site</title>\n"
        "<meta name=\"description\" content=\"A synthetic page for measuring crawl speed.\">\n"
        "<link rel=\"stylesheet\" href=\"/style.css\">\n</head><body>\n"
        "<nav><a href=\"/\">Home</a> <a href=\"/section-1/page-1.html#top\">First</a></nav>\n"
        "<h1 id=\"top\">Page " + std::to_string(n) + "</h1>\n";
    // A tree that reaches every page, plus random cross links.
    for (int child : {2 * n + 1, 2 * n + 2}) {
        if (child < pages) html += "<p><a href=\"" + PagePath(child) + "\">Child</a></p>\n";
    }
    std::uniform_int_distribution<int> any(0, pages - 1);
    for (int i = 0; i < 8; ++i) {
        html += "<p>Lorem ipsum dolor sit amet, <a href=\"" + PagePath(any(random)) +
                (i == 0 ? "#section-2" : "") + "\">related page</a> consectetur.</p>\n";
    }
    html += "<img src=\"/images/photo-" + std::to_string(n % 20) + ".png\" alt=\"\">\n";
    if (n % 25 == 0) html += "<a href=\"/missing-" + std::to_string(n) + ".html\">broken</a>\n";
    if (n % 40 == 0) html += "<a href=\"https://www.example-shop.tld/\">external</a>\n";
    html += "<h2 id=\"section-2\">More</h2></body></html>\n";
    return html;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: site_gen PAGES DIR\n");
        return 2;
    }
    const int pages = std::atoi(argv[1]);
    const fs::path root = argv[2];
    std::mt19937 random(42);
    Write(root / "index.html", Page(0, pages, random));
    for (int n = 1; n < pages; ++n) Write(root / PagePath(n).substr(1), Page(n, pages, random));
    Write(root / "style.css", "body{font-family:sans-serif}\nh1{background:url(/images/bg.png)}\n");
    for (int i = 0; i < 20; ++i) {
        Write(root / ("images/photo-" + std::to_string(i) + ".png"), std::string(3000, 'x'));
    }
    Write(root / "images/bg.png", std::string(500, 'x'));
    return 0;
}
