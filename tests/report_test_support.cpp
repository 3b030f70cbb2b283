/*
 * Provides the helpers shared by the report tests. They include a guard that swaps in the English
 * UI text table for one test and a loader that copies a fixture project into a temporary folder.
 * There is also a reader for the report files that were written, a builder that fills a state from
 * record specs, and a runner that gets one check's count and rows.
 */
#include "tests/report_test_support.h"

#include <gtest/gtest.h>

#include "core/template_loader.h"
#include "core/text_functions.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"

// The global table is copied into m_saved before the English table loads, and the destructor
// assigns that copy back, so later tests see the texts from before.
CEnglishTexts::CEnglishTexts() : m_saved(g_uiText) {
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
}

CEnglishTexts::~CEnglishTexts() { g_uiText = m_saved; }

std::wstring LoadReportFixture(const std::wstring& folder, CAppState& state,
                               const std::wstring& name) {
    // Both the project file and its ".root" result file are copied, so the state loads and works
    // on copies in the test folder rather than on the fixtures.
    const std::wstring fixture = Utf8ToWide(QUILLMERE_FIXTURES "/reports/") + name + L".vynq";
    const std::wstring project = folder + name + L".vynq";
    WriteBytes(project, ReadBytes(fixture));
    WriteBytes(project + L".root", ReadBytes(fixture + L".root"));
    state.m_paths.m_programFolder = L"/opt/quillmere/";
    state.LoadProject(project);
    EXPECT_TRUE(state.LoadResults());
    return project;
}

std::wstring ReadReportText(const std::wstring& path) {
    std::string bytes = ReadBytes(path);
    // Report files must begin with the UTF-8 byte-order mark; it is checked and then dropped
    // before decoding, and a file shorter than three bytes is decoded whole.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << WideToUtf8(path);
    std::wstring text = Utf8ToWide(bytes.size() >= 3 ? bytes.substr(3) : bytes);
    // Folding CR LF into LF lets expected text written with "\n" match however the report ended
    // its lines.
    ReplaceAll(text, L"\r\n", L"\n");
    return text;
}

void LoadRecords(CAppState& state, const std::vector<RecordSpec>& specs) {
    state.FreeRecords();
    state.ResetProject();
    // Record numbers follow list order starting at 0, as the header promises.
    int id = 0;
    for (const RecordSpec& spec : specs) {
        auto* r = new CUrlRecord;
        r->m_uri = spec.uri;
        r->m_external = spec.external;
        r->m_statusCode = spec.status;
        r->m_contentType = spec.type;
        r->m_checksum = spec.checksum;
        r->m_title = spec.title;
        r->m_description = spec.description;
        r->m_keywords = spec.keywords;
        r->m_metaRefresh = spec.metaRefresh;
        r->m_charset = spec.charset;
        r->m_canonical = spec.canonical;
        r->m_pageLanguage = spec.language;
        r->m_hasJsonLd = spec.jsonLd;
        r->m_size = spec.size;
        r->m_anchors = spec.anchors;
        r->m_linksIn = spec.linksIn;
        r->m_id = id++;
        state.InsertRecord(r);
    }
    state.InvalidateRecordIds();
}

CheckResult RunCheck(const CAppState& state, ReportCheck check) {
    const CReportCheckDef& def = GetReportCheck(check);
    // Count and rows come from two separate calls, each over a fresh CCheckInput, so
    // ExpectCheckRows can catch a tally that disagrees with its own rows.
    return {TallyCheck(CCheckInput(state), def).m_count, BuildCheckRows(CCheckInput(state), def)};
}

void ExpectCheckRows(const CAppState& state, ReportCheck check,
                     const std::vector<std::wstring>& rows) {
    std::wstring joined;
    for (const auto& row : rows) joined += row;
    const CheckResult result = RunCheck(state, check);
    EXPECT_EQ(result.count, static_cast<int>(rows.size()));
    EXPECT_EQ(result.rows, joined);
}

std::wstring LinkTo(const std::wstring& url) {
    return L"<a href=\"" + url + L"\">" + url + L"</a>";
}
