// Measures the URL-record list and the result file on a synthetic crawl:
// inserting, saving, loading and the two lookups, and checks that a loaded list
// saves to the same bytes it was read from.

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/app_state.h"
#include "core/url_record.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

// Fixed seed: the record maker starts from it and the shuffle and lookup order from kSeed + 1, so
// runs with the same record count build, insert and query the same records.
constexpr unsigned kSeed = 20261212;
// Record count used when no --records argument is given.
constexpr size_t kDefaultRecords = 100000;

using Clock = std::chrono::steady_clock;

// Prints one phase's figures when it goes out of scope.
struct CPhaseTimer {
    // Phase name printed as the phase= field.
    const char* m_name;
    // Divisor for us_per_record; zero prints 0 instead of dividing by zero.
    size_t m_count;
    // Set when the timer is brace-initialised, so timing starts at its declaration; Run declares
    // its insert timer after the records are made, which keeps record making out of the figure.
    Clock::time_point m_start = Clock::now();

    // Example: 0.5 seconds over 100000 records prints us_per_record=5.000. The flush gets each
    // phase's line out even when a later step ends the process.
    ~CPhaseTimer() {
        const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        std::printf("phase=%s records=%zu seconds=%.3f us_per_record=%.3f\n", m_name, m_count,
                    seconds, m_count ? seconds * 1e6 / static_cast<double>(m_count) : 0.0);
        std::fflush(stdout);
    }
};

// Makes the records of a synthetic shop crawl, the same ones for every run.
class CRecordMaker {
public:
    // m_count bounds the record numbers that Links picks.
    explicit CRecordMaker(size_t count) : m_count(count), m_random(kSeed) {}

    // One record of the synthetic site; kind follows the share of pages, files
    // and external or broken links a real crawl shows.
    CUrlRecord* Make(size_t index) {
        // Heap-allocated; the caller holds it until InsertRecord passes it to the list.
        auto* r = new CUrlRecord;
        r->m_done = true;
        // Kind 0–69 makes a page (70 %), 70–89 a file (20 %), 90–99 an external link or error (10
        // %). Every Pick draws from one generator, so changing the number or order of calls
        // changes all records after it.
        const int kind = Pick(0, 99);
        r->m_depth = Pick(1, 8);
        if (kind < 70) {
            FillPage(*r, index);
        } else if (kind < 90) {
            FillFile(*r, index);
        } else {
            FillExternalOrError(*r, index);
        }
        return r;
    }

private:
    // Both ends inclusive: Pick(0, 99) gives one of 100 values.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Record numbers point at any record of the list, as links do.
    std::vector<uint32_t> Links(int low, int high) {
        // Each link is a record number 0..m_count-1, the numbers MakeShuffledRecords assigns in
        // URL order; with m_count 1 every link is 0.
        std::vector<uint32_t> links(static_cast<size_t>(Pick(low, high)));
        for (auto& link : links) link = static_cast<uint32_t>(Pick(0, static_cast<int>(m_count) - 1));
        return links;
    }

    // Appends random words, space-separated, until the text reaches length characters, so it can
    // overrun by up to one word. The word list puts umlauts and a dash into the text fields.
    std::wstring Words(size_t length) {
        static const wchar_t* const kWords[] = {
            L"Größe", L"Übersicht", L"Angebot", L"Qualität", L"günstig", L"Versand",
            L"Zubehör", L"Farbe", L"Marke", L"Auswahl", L"Bestseller", L"Neuheiten",
            L"für", L"und", L"mit", L"–", L"Garantie", L"Lieferung", L"Kundenservice"};
        std::wstring text;
        while (text.size() < length) {
            if (!text.empty()) text += L' ';
            text += kWords[Pick(0, static_cast<int>(std::size(kWords)) - 1)];
        }
        return text;
    }

    // 24 characters: 22 random symbols from the 64-character alphabet, then "==".
    std::wstring Checksum() {
        static const wchar_t kAlphabet[] =
            L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::wstring text;
        for (int i = 0; i < 22; ++i) text += kAlphabet[Pick(0, 63)];
        return text + L"==";
    }

    // The index in the path keeps every URL distinct even when the random category and number
    // repeat; one page in five gets a query string.
    std::wstring PageUrl(size_t index) {
        std::wstring url = L"https://www.example-shop.tld/category-" + std::to_wstring(Pick(1, 60)) +
                           L"/product-" + std::to_wstring(index) + L"-" +
                           std::to_wstring(Pick(1000, 9999)) + L".html";
        if (Pick(0, 4) == 0) {
            url += L"?color=" + std::to_wstring(Pick(1, 30)) + L"&sort=price-asc";
        }
        return url;
    }

    void FillPage(CUrlRecord& r, size_t index) {
        r.m_uri = PageUrl(index);
        r.m_statusCode = 200;
        r.m_statusText = L"HTTP/1.1 200 OK";
        r.m_contentType = L"text/html";
        r.m_checksum = Checksum();
        r.m_size = Pick(8000, 250000);
        r.m_title = Words(50);
        r.m_description = Words(150);
        r.m_keywords = Words(60);
        r.m_charset = L"utf-8";
        r.m_pageLanguage = L"de";
        // Canonical is the URL up to '?'; without '?', find returns npos and substr keeps the
        // whole URL.
        r.m_canonical = r.m_uri.substr(0, r.m_uri.find(L'?'));
        r.m_hasJsonLd = Pick(0, 2) == 0;
        if (Pick(0, 19) == 0) r.m_metaRobots = L"noindex, follow";
        r.m_linksIn = Links(5, 40);
        r.m_linksOut = Links(10, 60);
        // One page in ten gets one to three fragment anchors.
        if (Pick(0, 9) == 0) {
            for (int i = Pick(1, 3); i > 0; --i) r.m_anchors.push_back(L"#section-" + std::to_wstring(Pick(1, 20)));
        }
    }

    void FillFile(CUrlRecord& r, size_t index) {
        static const wchar_t* const kTypes[][2] = {
            {L"jpg", L"image/jpeg"}, {L"png", L"image/png"},
            {L"css", L"text/css"}, {L"js", L"application/javascript"}};
        // type[0] is the file extension, type[1] its content type.
        const auto& type = kTypes[Pick(0, 3)];
        r.m_uri = L"https://www.example-shop.tld/assets/media-" + std::to_wstring(Pick(1, 40)) +
                  L"/file-" + std::to_wstring(index) + L"-" + std::to_wstring(Pick(100000, 999999)) +
                  L"." + type[0];
        r.m_statusCode = 200;
        r.m_statusText = L"HTTP/1.1 200 OK";
        r.m_contentType = type[1];
        r.m_size = Pick(500, 2000000);
        r.m_linksIn = Links(1, 30);
    }

    void FillExternalOrError(CUrlRecord& r, size_t index) {
        // Three equal shares: an external partner page, an internal 404 with one to three errors,
        // an internal 301.
        const int kind = Pick(0, 2);
        if (kind == 0) {
            r.m_uri = L"https://partner-" + std::to_wstring(Pick(1, 400)) + L".example.org/page/" +
                      std::to_wstring(index) + L"?ref=example-shop&utm_source=site";
            r.m_external = true;
            r.m_statusCode = 200;
            r.m_statusText = L"HTTP/1.1 200 OK";
            r.m_contentType = L"text/html";
        } else if (kind == 1) {
            r.m_uri = L"https://www.example-shop.tld/category-" + std::to_wstring(Pick(1, 60)) +
                      L"/discontinued-" + std::to_wstring(index) + L".html";
            r.m_statusCode = 404;
            r.m_statusText = L"HTTP/1.1 404 Not Found";
            r.m_contentType = L"text/html";
            r.m_errorCount = Pick(1, 3);
        } else {
            r.m_uri = L"https://www.example-shop.tld/old/product-" + std::to_wstring(index) + L".htm";
            r.m_statusCode = 301;
            r.m_statusText = L"HTTP/1.1 301 Moved Permanently";
            r.m_contentType = L"text/html";
        }
        // Set after the branch, so all three kinds get one to ten incoming links.
        r.m_linksIn = Links(1, 10);
    }

    size_t m_count;
    std::mt19937 m_random;
};

// Only "--records N" is accepted; any other argument, or --records with no value after it, prints
// usage and exits with 2. A repeated --records keeps the last value.
size_t ParseRecordCount(int argc, char** argv) {
    size_t count = kDefaultRecords;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            count = std::strtoul(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--records N]\n", argv[0]);
            std::exit(2);
        }
    }
    // strtoul gives 0 for a non-numeric value such as "abc", so that also ends here.
    if (count == 0) {
        std::fprintf(stderr, "--records needs a positive number\n");
        std::exit(2);
    }
    return count;
}

// Compares two files in chunks, so that the check does not add two whole files
// to the peak memory figure.
bool HaveSameBytes(const std::string& a, const std::string& b) {
    // A file that cannot be opened counts as a difference.
    const CFileHandle left = OpenFile(Utf8ToWide(a), "rb");
    const CFileHandle right = OpenFile(Utf8ToWide(b), "rb");
    if (!left || !right) return false;
    // 1 << 20 = 1,048,576-byte chunks.
    std::vector<char> leftChunk(1 << 20);
    std::vector<char> rightChunk(1 << 20);
    while (true) {
        const size_t leftCount = std::fread(leftChunk.data(), 1, leftChunk.size(), left.get());
        const size_t rightCount = std::fread(rightChunk.data(), 1, rightChunk.size(), right.get());
        // fread returns less than a full chunk only at end of file or on error, so a shorter file
        // shows up as unequal counts.
        if (leftCount != rightCount) return false;
        if (!std::equal(leftChunk.begin(), leftChunk.begin() + leftCount, rightChunk.begin())) {
            return false;
        }
        // Zero on both sides means both files ended, but fread also returns zero on a read error,
        // so the error flags decide.
        if (leftCount == 0) return !std::ferror(left.get()) && !std::ferror(right.get());
    }
}

double PeakRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Example: ru_maxrss 512000 gives 500.0. The return value of getrusage is not checked; usage
    // is zero-initialised, so a failed call prints 0.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

size_t CountRecords(const CAppState& state) {
    size_t count = 0;
    // Walks the m_next chain; SaveLoadAndCompare checks this count against the number inserted.
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) ++count;
    return count;
}

// The synthetic records in random order, numbered in the list order they will
// take, and the URL of each record number.
std::vector<CUrlRecord*> MakeShuffledRecords(size_t count, std::vector<std::wstring>& urls,
                                             std::mt19937& order) {
    // Records are made in index order, then sorted by CompareUtf16 and numbered, so id i belongs
    // to urls[i]; the lookups expect the list to give the same ids.
    CRecordMaker maker(count);
    std::vector<CUrlRecord*> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) records.push_back(maker.Make(i));
    std::sort(records.begin(), records.end(), [](const CUrlRecord* a, const CUrlRecord* b) {
        return CompareUtf16(a->m_uri, b->m_uri) < 0;
    });
    urls.clear();
    urls.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        records[i]->m_id = static_cast<int>(i);
        urls.push_back(records[i]->m_uri);
    }
    // Shuffled so InsertRecord gets records out of URL order. The same generator then picks the
    // lookup keys, so the keys depend on the record count.
    std::shuffle(records.begin(), records.end(), order);
    return records;
}

// Times both lookups on random keys; false when one gives a wrong answer.
bool TimeLookups(const CAppState& state, const std::vector<std::wstring>& urls,
                 std::mt19937& order) {
    const size_t count = urls.size();
    size_t wrong = 0;
    {
        CPhaseTimer timer{"find_record_id", count};
        for (size_t i = 0; i < count; ++i) {
            // Keys are drawn with repetition, count lookups per phase.
            const size_t id = order() % count;
            wrong += state.FindRecordId(urls[id]) != static_cast<int>(id);
        }
    }
    {
        CPhaseTimer timer{"get_record_uri", count};
        for (size_t i = 0; i < count; ++i) {
            const size_t id = order() % count;
            // A miss returns empty, and no generated URL is empty, so a miss always counts as
            // wrong.
            wrong += state.GetRecordUri(static_cast<int>(id)) != urls[id];
        }
    }
    if (wrong > 0) std::fprintf(stderr, "%zu lookups gave a wrong answer\n", wrong);
    return wrong == 0;
}

// Saves, frees, loads, looks up and saves again in a temporary data folder;
// false when a step fails or the two result files differ.
bool SaveLoadAndCompare(CAppState& state, size_t count, const std::vector<std::wstring>& urls,
                        std::mt19937& order, const std::filesystem::path& folder) {
    // The byte comparison and Run's file size read the result at the project path plus ".root",
    // where SaveResults puts it.
    const std::string first = (folder / "first.vynq").string();
    const std::string second = (folder / "second.vynq").string();
    // Ends in "/", as CAppPaths folders do.
    state.m_paths.m_dataFolder = Utf8ToWide(folder.string() + "/");
    state.m_project.m_filePath = Utf8ToWide(first);
    bool saved;
    {
        CPhaseTimer timer{"save", count};
        saved = state.SaveResults();
    }
    // Empties the list and its index, so the loaded count shows what the file alone held.
    state.FreeRecords();
    bool loaded;
    {
        CPhaseTimer timer{"load", count};
        loaded = state.LoadResults();
    }
    const size_t loadedCount = CountRecords(state);
    // A failure here does not stop the run; lookups and the second save still run and print
    // timings.
    bool ok = saved && loaded && loadedCount == count;
    if (!ok) {
        std::fprintf(stderr, "save %d, load %d, %zu of %zu records loaded\n", saved, loaded,
                     loadedCount, count);
    }
    // TimeLookups comes first so that a false ok does not short-circuit past the lookup timings.
    ok = TimeLookups(state, urls, order) && ok;
    // A second path keeps the first file for the byte comparison.
    state.m_project.m_filePath = Utf8ToWide(second);
    {
        CPhaseTimer timer{"save_again", count};
        saved = state.SaveResults();
    }
    if (!saved || !HaveSameBytes(first + ".root", second + ".root")) {
        std::fprintf(stderr, "the result file read back does not save to the same bytes\n");
        ok = false;
    }
    return ok;
}

int Run(size_t count) {
    CAppState& state = g_appState;
    std::mt19937 order(kSeed + 1);
    std::vector<std::wstring> urls;
    {
        // The timer is declared after the records are made, so only insertion is timed; from then
        // on the list owns the records and the vector's pointers go out of scope.
        std::vector<CUrlRecord*> records = MakeShuffledRecords(count, urls, order);
        CPhaseTimer timer{"insert", count};
        for (CUrlRecord* r : records) state.InsertRecord(r);
    }

    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
    char folderTemplate[] = "/tmp/quillmere-bench-XXXXXX";
    if (!::mkdtemp(folderTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(folderTemplate);
    const bool ok = SaveLoadAndCompare(state, count, urls, order, folder);
    // Freed before the figures; peak RSS is a maximum, so freeing does not lower it.
    state.FreeRecords();

    std::error_code ignored;
    // The error_code overload does not throw; a missing file prints 0.0, and remove_all reuses the
    // same error_code.
    const auto fileSize = std::filesystem::file_size(folder / "first.vynq.root", ignored);
    std::printf("file_mb=%.1f peak_rss_mb=%.1f\n",
                ignored ? 0.0 : static_cast<double>(fileSize) / (1024.0 * 1024.0),
                PeakRssMegabytes());
    std::filesystem::remove_all(folder, ignored);
    // 1 for any failed check, while usage errors exit with 2.
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return Run(ParseRecordCount(argc, argv)); }
