// Reads every .html file below a folder as a crawl reads a new page (links,
// then the page's facts) a number of times, and prints the seconds the reading
// took. The files are read and decoded as UTF-8 before the clock starts.
//
// Usage: page_reading_bench FOLDER [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crawler/fetch_slot.h"
#include "platform/unicode.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: page_reading_bench FOLDER [ROUNDS]\n");
        return 2;
    }
    std::vector<std::wstring> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        pages.push_back(Utf8ToWide(std::string(std::istreambuf_iterator<char>(file), {})));
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    size_t links = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const std::wstring& page : pages) {
            CFetchSlot slot;
            slot.m_uri = L"http://127.0.0.1:8080/docs/page.html";
            slot.m_pageText = page;
            slot.ExtractHtmlLinks();
            slot.ParsePageMetadata(true);
            links += slot.m_links.size();
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("pages=%zu links=%zu seconds=%.3f\n", pages.size(), links, seconds.count());
    return 0;
}
