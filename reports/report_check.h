#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CAppState;
struct CUrlRecord;

// The twenty-two report checks, numbered in the order in which their detail
// files are written and their manual pages are numbered.
enum class ReportCheck {
    kBrokenLinks = 1,
    kMissingAnchors,
    kRedirects,
    kMetaRedirects,
    kClientErrors,
    kServerErrors,
    kDuplicateContent,
    kDuplicateTitles,
    kMissingTitles,
    kLongTitles,
    kDuplicateDescriptions,
    kMissingDescriptions,
    kLongDescriptions,
    kMissingCharsets,
    kCharsetConflicts,
    kDeprecatedKeywords,
    kExternalLinks,
    kInsecureExternalLinks,
    kEmailLinks,
    kJsonLdPages,
    kMissingLangAttributes,
    kInvalidLangAttributes,
};

constexpr int kReportCheckCount = 22;

// Resource ids of the report page templates.
constexpr int kOverviewTemplate = 170;
constexpr int kDetailTemplate = 173;
constexpr int kExternalLinksTemplate = 175;
constexpr int kThreeColumnTemplate = 267;
constexpr int kUrlOnlyTemplate = 268;

// What a check found, as its overview cell shows it.
struct CCheckTally {
    int m_count = 0;
    // Nothing on the site can be judged (no page declares a language at all):
    // the cell warns instead of counting.
    bool m_hasNothingToJudge = false;
};

// What a check walks: the state and its records in list order, taken once
// so that the many walks of a report build run over an array.
struct CCheckInput {
    explicit CCheckInput(const CAppState& state);

    const CAppState& m_state;
    std::vector<const CUrlRecord*> m_records;
};

// Takes a check's detail rows one at a time, in page order: the report build
// writes them to the file as they come, so that a page of hundreds of
// megabytes is never held whole.
class CRowSink {
public:
    virtual ~CRowSink() = default;
    virtual void Add(std::wstring_view row) = 0;
};

// Where a check's walk puts its rows: nowhere (it only counts), at the end of
// a string, or into a sink.
class CRowOutput {
public:
    CRowOutput(std::nullptr_t) {}
    CRowOutput(std::wstring* text) : m_text(text) {}
    CRowOutput(CRowSink* sink) : m_sink(sink) {}

    explicit operator bool() const { return m_text || m_sink; }
    void Add(std::wstring_view row) const {
        if (m_text) {
            *m_text += row;
        } else if (m_sink) {
            m_sink->Add(row);
        }
    }

private:
    std::wstring* m_text = nullptr;
    CRowSink* m_sink = nullptr;
};

// A check's one walk over the records: it counts what the check finds for the
// overview cell and, when rows is given, adds the detail row of each finding,
// so the count and the detail page cannot disagree. It reads the state's
// records and project and changes nothing.
using CheckWalkFunction = CCheckTally (*)(const CCheckInput& input, CRowOutput rows);

// The overview cell of a check that found nothing.
enum class EmptyCellForm { kOk, kInfo };

// The project limit that a check's label and heading end with.
enum class CheckLimit { kNone, kMaxTitle, kMaxDesc };

// A column heading of a detail page: its placeholder and its UI text.
struct CColumnHeading {
    const wchar_t* m_placeholder = nullptr;
    int m_text = 0;
};

// Everything the report build knows about one check.
struct CReportCheckDef {
    ReportCheck m_check;
    const wchar_t* m_commandWord;
    const wchar_t* m_fileSuffix;
    const wchar_t* m_labelPlaceholder;
    const wchar_t* m_cellPlaceholder;
    const wchar_t* m_detailsPlaceholder;
    int m_overviewRow;
    int m_labelText;
    int m_headingText;
    CheckLimit m_limit;
    int m_template;
    // Values of "#W3#", "#W4#" and "#W5#"; null where the template has none.
    std::array<const wchar_t*, 3> m_widths;
    // Column headings besides "#URL#", in the order they are filled.
    std::array<CColumnHeading, 3> m_headings;
    // The overview cell: icon and text of a count, form and text of nothing found.
    const wchar_t* m_icon;
    int m_countText;
    bool m_hasBlankBeforeCount;
    EmptyCellForm m_emptyForm;
    int m_emptyText;
    // Text of the warning cell, 0 for checks that never warn.
    int m_nothingToJudgeText;
    CheckWalkFunction m_walk;
};

// The checks in their numbered order; the report build walks this list.
std::span<const CReportCheckDef> ReportChecks();

// The table row of one check.
const CReportCheckDef& GetReportCheck(ReportCheck check);

// What the check finds, counted.
CCheckTally TallyCheck(const CCheckInput& input, const CReportCheckDef& check);

// The rows of the check's detail page; empty when it finds nothing.
std::wstring BuildCheckRows(const CCheckInput& input, const CReportCheckDef& check);

// The same rows handed to rows as they are made.
void WalkCheckRows(const CCheckInput& input, const CReportCheckDef& check, CRowSink& rows);

// The check's number, 1 to 22.
constexpr int CheckNumber(ReportCheck check) { return static_cast<int>(check); }
