// Times DecodeInEncoding over a few megabytes of text in each encoding a page
// may use: the best of several runs, in megabytes of input a second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "html/encoding_decoder.h"
#include "platform/unicode.h"

namespace {

using E = WebEncoding;

// One case: a name for the output line, the encoding to decode in, and a unit that is repeated to
// build the body.
struct Input {
    const char* name;
    WebEncoding encoding;
    std::string unit;
};

// Appends whole units only while they fit, so the body never exceeds size and never cuts a
// multi-byte sequence at its end. For example, a 60-byte unit with size 100 gives 60 bytes, since
// 120 would pass 100.
std::string Repeated(const std::string& unit, size_t size) {
    std::string body;
    body.reserve(size + unit.size());
    while (body.size() + unit.size() <= size)
        body += unit;
    return body;
}

// Returns the fastest of runs decodes. With runs at 0 it returns 1e9.
double BestSeconds(const std::string& body, WebEncoding encoding, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::wstring text = DecodeInEncoding(body, encoding);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The decoded text must hold at least a quarter as many characters as the input has bytes:
        // a 4 MiB body must give at least 1 Mi characters. A decoder that stops early therefore
        // aborts instead of looking fast.
        if (text.size() < body.size() / 4)
            std::abort();
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    // 4 MiB by default. --size-kb N gives N times 1024 bytes and --runs sets the repeat count.
    // Unknown names are skipped, and a final name without a value is ignored.
    size_t size = size_t{4} << 20;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size-kb") == 0)
            size = std::strtoul(argv[i + 1], nullptr, 10) << 10;
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
    }
    const std::string markup = "<li><a href=\"/kategorie/schuhe-12.html\">Wanderschuhe</a></li>\n";
    const Input inputs[] = {
        {"utf8_markup_umlauts", E::kUtf8,
         markup +
             WideToUtf8(L"<p>Gr\u00FC\u00DFe aus M\u00FCnchen, sch\u00F6ne Stra\u00DFe</p>\n")},
        {"utf8_russian", E::kUtf8,
         WideToUtf8(
             L"<p>\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! "
             L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u0442\u0435\u043A\u0441\u0442</p>\n")},
        {"utf8_chinese", E::kUtf8,
         WideToUtf8(
             L"<p>\u4E2D\u6587\u7F51\u9875\u7684\u6807\u9898\u548C\u5185\u5BB9\U0001F600</p>\n")},
        {"utf8_broken", E::kUtf8, "<p>caf\xE9 \xE8\xBB \xF0\x80 \xED\xA0\x80 ok</p>\n"},
        {"shift_jis", E::kShiftJis,
         "<p>\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\xB1\xB2</p>\n"},
        {"euc_jp", E::kEucJp, "<p>\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\x8E\xB1</p>\n"},
        {"iso_2022_jp", E::kIso2022Jp, "<p>\x1B$BF|K\\8l\x1B(B text \x1B(I12\x1B(B</p>\n"},
        {"big5", E::kBig5, "<p>\xA4\xA4\xA4\xE5\xBA\xF4\xAD\xB6\xA1\x40</p>\n"},
        {"gbk", E::kGbk, "<p>\xC4\xE3\xBA\xC3\xD6\xD0\xCE\xC4\x81\x30\x81\x30</p>\n"},
        {"euc_kr", E::kEucKr, "<p>\xC7\xD1\xB1\xDB \xC7\xD1\xB1\xB9\xBE\xEE</p>\n"},
        {"windows_1252", E::kWindows1252, "<p>caf\xE9 cr\xE8me \x93quoted\x94</p>\n"},
    };
    std::printf("input size_kb best_seconds mb_per_second\n");
    for (const Input& input : inputs) {
        const std::string body = Repeated(input.unit, size);
        const double seconds = BestSeconds(body, input.encoding, runs);
        // body.size() >> 10 is whole KiB rounded down. The rate is mebibytes of input per second
        // of the best run.
        std::printf("%s %zu %.4f %.0f\n", input.name, body.size() >> 10, seconds,
                    static_cast<double>(body.size()) / (1 << 20) / seconds);
    }
    return 0;
}
