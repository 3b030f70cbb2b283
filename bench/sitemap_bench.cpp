// Times the sitemap writers over a synthetic record list and the project list
// scan over a folder of project files.
//
//   sitemap_bench [records] [projects]     (defaults 100000 and 1000)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "core/app_state.h"
#include "explorer/sitemap_txt_writer.h"
#include "explorer/sitemap_xml_writer.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

// A shop: three in four records internal HTML pages, one in ten of them a
// copy of another page's content, the rest images, external links and errors.
void FillRecords(CAppState& state, int count) {
    const std::wstring site = L"https://shop.example/";
    for (int i = 0; i < count; ++i) {
        auto* record = new CUrlRecord;
        wchar_t number[16];
        std::swprintf(number, 16, L"%08d", i);
        record->m_uri = site + L"item/" + number + L"?a=1&b=2";
        // Records 7, 57, 107 and so on are 404.
        record->m_statusCode = i % 50 == 7 ? 404 : 200;
        const int kind = i % 4;
        // Every fourth record (i % 4 == 3) is an image; the rest are HTML.
        record->m_contentType = kind == 3 ? L"image/png" : L"text/html; charset=utf-8";
        // One record in twenty (i % 20 == 1) is external.
        record->m_external = i % 20 == 1;
        // Records with i % 10 == 5 take the previous record's checksum: record 15 gets "sum14",
        // the same as record 14, which gives one duplicate pair in every ten records.
        record->m_checksum = L"sum" + std::to_wstring(i % 10 == 5 ? i - 1 : i);
        state.InsertRecord(record);
    }
}

void WriteProjects(const std::wstring& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const std::wstring text = L"[WEBSITE]\r\nURI=https://site" + std::to_wstring(i) +
                                  L".example/\r\nNAME=Site " + std::to_wstring(i) +
                                  L"\r\nLAST=01/02/2024 10:00:00\r\n";
        // Project files are named 0.vynq, 1.vynq and so on in the data folder; BuildProjectList
        // scans that folder.
        WriteTextFile(folder + std::to_wstring(i) + L".vynq", text, TextEncoding::Utf16Le, false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int projects = argc > 2 ? std::atoi(argv[2]) : 1000;
    // The process id in the folder name keeps concurrent runs apart.
    const std::filesystem::path temp = std::filesystem::temp_directory_path() /
                                       ("quillmere_sitemap_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp);
    const std::wstring folder = Utf8ToWide(temp.string()) + L"/";

    static CAppState state;
    state.m_project.m_uri = L"https://shop.example/";
    FillRecords(state, records);

    CStopwatch xmlClock;
    const bool xmlOk =
        WriteSitemapXml(folder + L"sitemap.xml", state.m_project.m_uri, state.m_records);
    // Only the writer call is inside the timed span.
    const double xmlSeconds = xmlClock.Seconds();
    CStopwatch txtClock;
    const bool txtOk =
        WriteSitemapTxt(folder + L"sitemap.txt", state.m_project.m_uri, state.m_records);
    const double txtSeconds = txtClock.Seconds();
    const auto xmlBytes = std::filesystem::file_size(temp / "sitemap.xml");

    // BuildProjectList reads the data folder set here.
    state.m_paths.m_dataFolder = folder;
    WriteProjects(folder, projects);
    CStopwatch listClock;
    const std::wstring rows = state.BuildProjectList();
    const double listSeconds = listClock.Seconds();

    std::printf("records %d\nsitemap_xml_seconds %.3f\nsitemap_txt_seconds %.3f\n"
                "sitemap_xml_mb %.1f\nprojects %d\nproject_list_seconds %.3f\npeak_rss_mb %.0f\n",
                records, xmlSeconds, txtSeconds, static_cast<double>(xmlBytes) / 1e6,
                projects, listSeconds, PeakRssMb());
    std::filesystem::remove_all(temp);
    // Passes only when the scan found every written project file and produced rows.
    const bool listOk =
        state.m_projectFiles.size() == static_cast<size_t>(projects) && !rows.empty();
    return xmlOk && txtOk && listOk ? 0 : 1;
}
