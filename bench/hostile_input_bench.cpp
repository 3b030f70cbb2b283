// Times the readers on crafted inputs that once made them quadratic: a style
// sheet of "url(" runs, an HTML page of "<ahref=" runs and a result-file line
// of list entries without closing elements. Prints one line per input and size.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "core/tag_codec.h"
#include "crawler/fetch_slot.h"

namespace {

// Repeats the unit until the text holds about size characters, then appends the tail.
std::wstring Repeat(const std::wstring& unit, size_t size, const std::wstring& tail) {
    std::wstring text;
    text.reserve(size + tail.size());
    while (text.size() + unit.size() <= size)
        text += unit;
    return text + tail;
}

double TimeCss(size_t size) {
    CFetchSlot slot;
    slot.m_uri = L"http://www.example.com/css/site.css";
    slot.m_pageText = Repeat(L"url(", size, L"&)");
    const CStopwatch watch;
    slot.ExtractCssLinks();
    return watch.Seconds();
}

double TimeHtml(size_t size) {
    CFetchSlot slot;
    slot.m_uri = L"http://www.example.com/dir/page.html";
    slot.m_pageText = Repeat(L"<ahref=", size, L"&>");
    const CStopwatch watch;
    slot.ExtractHtmlLinks();
    slot.ParsePageMetadata(true);
    return watch.Seconds();
}

// "<LIN><NUM>3000</NUM><ID0><ID1>...<ID2999>" without closing elements, runs of "<", "</LIN>".
double TimeTagList(size_t size) {
    std::wstring line = L"<LIN><NUM>3000</NUM>";
    for (int i = 0; i < 3000; ++i)
        line += L"<ID" + std::to_wstring(i) + L">";
    line.append(size > line.size() + 6 ? size - line.size() - 6 : 0, L'<');
    line += L"</LIN>";
    std::vector<uint32_t> ints;
    std::vector<std::wstring> strings;
    const CStopwatch watch;
    GetTagIntArray(ints, line, L"LIN");
    GetTagStringArray(strings, line, L"LIN");
    return watch.Seconds();
}

}  // namespace

int main(int argc, char** argv) {
    size_t largest = size_t{4} << 20;
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--largest-kb") == 0) {
            largest = std::strtoul(argv[i + 1], nullptr, 10) << 10;
        } else if (std::strcmp(argv[i], "--input") == 0) {
            only = argv[i + 1];
        }
    }
    const std::pair<const char*, std::function<double(size_t)>> inputs[] = {
        {"css_url_runs", TimeCss},
        {"html_ahref_runs", TimeHtml},
        {"tag_list_unclosed", TimeTagList},
    };
    std::printf("input size_kb seconds\n");
    for (const auto& [name, run] : inputs) {
        if (only != nullptr && std::strcmp(only, name) != 0)
            continue;
        for (size_t size = size_t{64} << 10; size <= largest; size *= 2) {
            std::printf("%s %zu %.3f\n", name, size >> 10, run(size));
            std::fflush(stdout);
        }
    }
    std::printf("peak_rss_mb %.0f\n", PeakRssMb());
    return 0;
}
