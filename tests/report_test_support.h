#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "reports/report_check.h"

// The English UI texts for one test; the table before it comes back afterwards.
class CEnglishTexts {
public:
    CEnglishTexts();
    ~CEnglishTexts();
    CEnglishTexts(const CEnglishTexts&) = delete;
    CEnglishTexts& operator=(const CEnglishTexts&) = delete;

private:
    std::array<std::wstring, kUiTextCount> m_saved;
};

// Copies a report fixture project (name.vynq) and its result file into a
// folder and loads both into the state; the project's path is returned.
std::wstring LoadReportFixture(const std::wstring& folder, CAppState& state,
                               const std::wstring& name = L"site");

// A report file's text without its byte-order mark, with CR LF read as LF.
std::wstring ReadReportText(const std::wstring& path);

// One URL record of a test site; a page of the page checks unless told otherwise.
struct RecordSpec {
    std::wstring uri;
    bool external = false;
    int status = 200;
    std::wstring type = L"text/html; charset=utf-8";
    std::wstring checksum;
    std::wstring title;
    std::wstring description;
    std::wstring keywords;
    std::wstring metaRefresh;
    std::wstring charset;
    std::wstring canonical;
    std::wstring language;
    bool jsonLd = false;
    int64_t size = 0;
    std::vector<std::wstring> anchors;
    std::vector<uint32_t> linksIn;
};

// Empties the state's list and project (English texts, default limits and
// page names) and inserts the records; each record's number is its position
// in the given list.
void LoadRecords(CAppState& state, const std::vector<RecordSpec>& specs);

// A check's count and its detail rows.
struct CheckResult {
    int count = 0;
    std::wstring rows;
};
CheckResult RunCheck(const CAppState& state, ReportCheck check);

// Expects the check to count these rows and to write them, in this order.
void ExpectCheckRows(const CAppState& state, ReportCheck check,
                     const std::vector<std::wstring>& rows);

// An address as the report pages link it.
std::wstring LinkTo(const std::wstring& url);
