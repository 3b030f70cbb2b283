// Times the explorer's work on a synthetic crawl held in memory: the fills,
// the link views, the sorts by every column and the two exports.
//
//   explorer_bench [--records N]

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "explorer/csv_export.h"
#include "explorer/grid_cells.h"
#include "explorer/grid_filter.h"
#include "explorer/grid_sort.h"
#include "explorer/uri_list_export.h"
#include "platform/unicode.h"

namespace {

// The fixed seed makes every run build the same crawl, so figures from separate runs compare.
constexpr unsigned kSeed = 20261213;
constexpr size_t kHubLinks = 10000;

// A shop: pages, images, external links, errors and redirects. Every page
// links to a dozen records; the first page is linked from 10,000 pages.
void FillSyntheticCrawl(CAppState& state, size_t count) {
    std::mt19937 random(kSeed);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<CUrlRecord*> records;
    for (size_t i = 0; i < count; ++i) {
        auto* r = new CUrlRecord;
        const std::wstring n = std::to_wstring(i);
        const int kind = pick(0, 99);
        r->m_statusCode = 200;
        r->m_statusText = L"HTTP/1.1 200 OK";
        if (kind < 65) {
            r->m_uri =
                L"https://www.shop.test/c" + std::to_wstring(pick(1, 80)) + L"/p-" + n + L".html";
            r->m_contentType = L"text/html; charset=utf-8";
            // Only pages get a checksum, and the link loop below uses an empty checksum to skip
            // every other kind.
            r->m_checksum = L"md5-" + std::to_wstring(pick(0, 1 << 30));
            r->m_title = L"Product " + n + L" – Größe & Farbe";
            r->m_description = L"Beschreibung von Produkt " + n;
            r->m_hasJsonLd = pick(0, 1) == 1;
        } else if (kind < 85) {
            r->m_uri = L"https://www.shop.test/media/" + n + L".jpg";
            r->m_contentType = L"image/jpeg";
        } else if (kind < 95) {
            r->m_uri = L"https://partner-" + std::to_wstring(pick(1, 300)) + L".example/?id=" + n;
            r->m_contentType = L"text/html";
            r->m_external = true;
        } else {
            r->m_uri = L"https://www.shop.test/old/" + n + L".htm";
            r->m_statusCode = pick(0, 1) ? 404 : 301;
            r->m_statusText = L"HTTP/1.1 " + std::to_wstring(r->m_statusCode);
            r->m_contentType = L"text/html";
        }
        r->m_size = pick(500, 2000000);
        r->m_depth = pick(0, 9);
        records.push_back(r);
    }
    for (CUrlRecord* r : records)
        state.InsertRecord(r);
    // Ids are set from the state's list rather than from creation order, because InsertRecord
    // decides that order. This makes each id the record's index in inOrder.
    std::vector<CUrlRecord*> inOrder;
    for (CUrlRecord* r = state.m_records; r; r = r->m_next) {
        r->m_id = static_cast<int>(inOrder.size());
        inOrder.push_back(r);
    }
    const int last = static_cast<int>(inOrder.size()) - 1;
    for (CUrlRecord* from : inOrder) {
        if (from->m_checksum.empty())
            continue;
        for (int k = 0; k < 12; ++k) {
            CUrlRecord* to = inOrder[pick(0, last)];
            from->m_linksOut.push_back(static_cast<uint32_t>(to->m_id));
            to->m_linksIn.push_back(static_cast<uint32_t>(from->m_id));
        }
    }
    // The hub is the first record in list order. main later uses the same record, state.m_records,
    // as the target of the link_in_10000 view.
    CUrlRecord* hub = inOrder.front();
    // The bound by inOrder.size() limits the hub's extra links to the record count: 500 records
    // give 500 links, not 10,000.
    for (size_t k = 0; k < kHubLinks && k < inOrder.size(); ++k) {
        hub->m_linksIn.push_back(static_cast<uint32_t>(inOrder[pick(0, last)]->m_id));
    }
    state.InvalidateRecordIds();
}

// Each timing is the shortest of three runs: the machine is shared, and a run
// that loses the processor for a while says nothing about the code.
constexpr int kRuns = 3;

// Builds the view kRuns times and keeps the shortest time. The printed and returned row count
// comes from the last run, and is 0 when BuildGridView gives no view.
size_t Fill(const CAppState& state, const CGridFilter& filter, const char* phase) {
    double best = 1e9;
    size_t count = 0;
    for (int run = 0; run < kRuns; ++run) {
        CStopwatch watch;
        const auto rows = BuildGridView(state, filter);
        best = std::min(best, watch.Seconds());
        count = rows ? rows->size() : 0;
    }
    std::printf("%-22s %8.3f s  %zu rows\n", phase, best, count);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = 100000;
    // --records N sets the record count. Every other argument is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            count = std::strtoul(argv[++i], nullptr, 10);
        }
    }
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    CAppState& state = g_appState;
    FillSyntheticCrawl(state, count);
    // PeakRssMb is a peak, so this figure is the most memory held while the crawl was built.
    const double rssBefore = PeakRssMb();
    std::printf("records %zu, resident after the crawl was built %.0f MB\n", count, rssBefore);

    CGridFilter all;
    Fill(state, all, "first_fill");
    CGridFilter toggled;
    toggled.m_external = false;
    Fill(state, toggled, "toggle_external_off");
    // toggled still has m_external false, so this fill applies both filters at once.
    toggled.m_htmlOnly = true;
    Fill(state, toggled, "toggle_html_only");
    CGridFilter search;
    // The search title differs in case from the generated titles' text.
    search.m_searchTitle = L"GRÖßE & farbe";
    search.m_searchUri = L"/c1";
    Fill(state, search, "search_uri_and_title");
    CGridFilter linkIn;
    linkIn.m_linkInUri = state.m_records->m_uri;
    Fill(state, linkIn, "link_in_10000");
    CGridFilter linkOut;
    // Takes the first record in list order that has outgoing links. The loop ends once
    // m_linkOutUri is set.
    for (const CUrlRecord* r = state.m_records; r && linkOut.m_linkOutUri.empty(); r = r->m_next) {
        if (!r->m_linksOut.empty())
            linkOut.m_linkOutUri = r->m_uri;
    }
    Fill(state, linkOut, "link_out");

    // One unsorted copy is kept so that every timed sort starts from the same order, each on a
    // fresh copy.
    const std::vector<const CUrlRecord*> rows = *BuildGridView(state, all);
    double slowestSort = 0;
    int slowestColumn = 0;
    for (int column = 0; column < kGridColumnCount; ++column) {
        for (bool ascending : {true, false}) {
            double best = 1e9;
            for (int run = 0; run < kRuns; ++run) {
                std::vector<const CUrlRecord*> sorted = rows;
                CStopwatch watch;
                SortGridRows(sorted, {column, ascending});
                best = std::min(best, watch.Seconds());
            }
            // Keeps the worst of the per-column best times over both directions. On a tie, the
            // earlier column stays.
            if (best > slowestSort) {
                slowestSort = best;
                slowestColumn = column;
            }
        }
    }
    std::printf("%-22s %8.3f s  column %d\n", "slowest_sort", slowestSort, slowestColumn);
    {
        CStopwatch watch;
        size_t characters = 0;
        // One screen of rows: what the list asks for when it paints.
        for (size_t row = 0; row < 50; ++row) {
            for (int column = 0; column < kGridColumnCount; ++column) {
                characters += GridCellText(*rows[row], column, false).size();
            }
        }
        std::printf("%-22s %8.3f s  %zu characters\n", "cells_of_50_rows", watch.Seconds(),
                    characters);
    }

    char folder[] = "/tmp/quillmere-explorer-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    const std::wstring base = Utf8ToWide(folder);
    // Every charset writes the same export.csv with ';' as the separator, so each printed size is
    // that charset's file.
    for (const char* charset : {"unicode", "utf-8", "windows-1252"}) {
        CStopwatch watch;
        const bool ok = WriteCsvExport(base + L"/export.csv", rows, L';', Utf8ToWide(charset));
        std::printf("csv_export_%-11s %8.3f s  %s, %.1f MB\n", charset, watch.Seconds(),
                    ok ? "written" : "FAILED",
                    std::filesystem::file_size(std::string(folder) + "/export.csv") / 1e6);
    }
    {
        CStopwatch watch;
        const bool ok = WriteUriList(base + L"/urilist.txt", rows);
        std::printf("%-22s %8.3f s  %s\n", "uri_list_export", watch.Seconds(),
                    ok ? "written" : "FAILED");
    }
    std::error_code error;
    // The error_code overload makes a failed removal report into error instead of throwing.
    std::filesystem::remove_all(folder, error);
    std::printf("view of all rows %.1f MB (record pointers); peak resident %.0f MB\n",
                rows.capacity() * sizeof(void*) / 1e6, PeakRssMb());
    // Releases the records that FillSyntheticCrawl created with new and inserted into the state.
    state.FreeRecords();
    return 0;
}
