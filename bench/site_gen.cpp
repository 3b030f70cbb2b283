// Writes a synthetic website for the crawl benchmark: N pages in folders, each
// with navigation, links to other pages (some with fragments), a style sheet,
// images, a few broken links and external links. In big-page mode each page is
// filled with plain paragraphs to a given size and may open with a table of
// contents of links to fragments of itself, each with its heading; its
// paragraphs may be indented lines with blank-filled values.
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

struct BigPages {
    size_t bytes = 0;       // 0: ordinary small pages
    int fragmentLinks = 0;  // table-of-contents entries per page
    bool flat = false;      // the start page links to every page
    bool indented = false;  // paragraphs of indented lines and blank-filled values
};

// The table of contents and, between paragraphs, the headings it points to,
// then paragraphs up to the size wanted.
std::string BigPageBody(const BigPages& big, size_t sizeSoFar) {
    static const std::string kParagraph =
        "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.</p>\n";
    static const std::string kIndented =
        "\n                <p class=\"text          body\">\n                    Lorem ipsum "
        "dolor sit amet,\n                    <a href=\"#top        \" title=\"  up  \">top</a>"
        "\n                    consectetur adipiscing elit.\n                </p>\n";
    const std::string& paragraph = big.indented ? kIndented : kParagraph;
    std::string body;
    body.reserve(big.bytes + 1024);
    if (big.fragmentLinks > 0) {
        body += "<nav class=\"toc\">\n";
        for (int i = 0; i < big.fragmentLinks; ++i) {
            const std::string id = "s" + std::to_string(i);
            body += "<a href=\"#" + id + "\">Section " + std::to_string(i) + "</a>\n";
        }
        body += "</nav>\n";
        for (int i = 0; i < big.fragmentLinks; ++i) {
            const std::string id = "s" + std::to_string(i);
            body += "<h2 id=\"" + id + "\">Section " + std::to_string(i) + "</h2>\n";
            if (i % 8 == 0) body += paragraph;
        }
    }
    while (sizeSoFar + body.size() + paragraph.size() < big.bytes) body += paragraph;
    return body;
}

std::string Page(int n, int pages, std::mt19937& random, const BigPages& big) {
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
    if (big.flat && n == 0) {
        for (int page = 1; page < pages; ++page) {
            html += "<p><a href=\"" + PagePath(page) + "\">Page</a></p>\n";
        }
    }
    if (big.bytes > 0 || big.fragmentLinks > 0) html += BigPageBody(big, html.size());
    html += "<h2 id=\"section-2\">More</h2></body></html>\n";
    return html;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    BigPages big;
    bool ok = argc >= 3 && argc % 2 == 1;
    for (int i = 3; ok && i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--page-kb") {
            big.bytes = size_t(std::atoll(argv[i + 1])) * 1024;
        } else if (name == "--fragment-links") {
            big.fragmentLinks = std::atoi(argv[i + 1]);
        } else if (name == "--indented") {
            big.indented = std::atoi(argv[i + 1]) != 0;
        } else if (name == "--flat") {
            big.flat = std::atoi(argv[i + 1]) != 0;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: site_gen PAGES DIR [--page-kb KB] [--fragment-links N] [--flat 0|1] "
                     "[--indented 0|1]\n");
        return 2;
    }
    const int pages = std::atoi(argv[1]);
    const fs::path root = argv[2];
    std::mt19937 random(42);
    Write(root / "index.html", Page(0, pages, random, big));
    for (int n = 1; n < pages; ++n) {
        Write(root / PagePath(n).substr(1), Page(n, pages, random, big));
    }
    Write(root / "style.css", "body{font-family:sans-serif}\nh1{background:url(/images/bg.png)}\n");
    for (int i = 0; i < 20; ++i) {
        Write(root / ("images/photo-" + std::to_string(i) + ".png"), std::string(3000, 'x'));
    }
    Write(root / "images/bg.png", std::string(500, 'x'));
    return 0;
}
