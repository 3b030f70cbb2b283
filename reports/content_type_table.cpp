#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "platform/unicode.h"
#include "reports/report_html.h"

namespace {

constexpr int kAllText = 431;

// What one row of the table sums up.
struct CTypeCounters {
    int64_t m_size = 0;
    int64_t m_number = 0;
    int64_t m_redirects = 0;
    int64_t m_clientErrors = 0;
    int64_t m_serverErrors = 0;

    void Add(const CUrlRecord& r) {
        m_size += r.m_size;
        ++m_number;
        // 404 counts here as a client error, unlike in the client-error check.
        if (r.m_statusCode >= 300 && r.m_statusCode <= 399) ++m_redirects;
        if (r.m_statusCode >= 400 && r.m_statusCode <= 499) ++m_clientErrors;
        if (r.m_statusCode >= 500 && r.m_statusCode <= 599) ++m_serverErrors;
    }

    void Add(const CTypeCounters& other) {
        m_size += other.m_size;
        m_number += other.m_number;
        m_redirects += other.m_redirects;
        m_clientErrors += other.m_clientErrors;
        m_serverErrors += other.m_serverErrors;
    }
};

std::wstring TableRow(std::wstring_view typeHtml, const CTypeCounters& c) {
    std::wstring row = L"<tr><td>";
    row += typeHtml;
    for (int64_t n : {c.m_size, c.m_number, c.m_redirects, c.m_clientErrors, c.m_serverErrors}) {
        row += L"</td><td>" + FormatGroupedInt64(n);
    }
    return row + L"</td></tr>\n";
}

}  // namespace

std::wstring CAppState::BuildContentTypeTable(bool external) const {
    // One walk sums every type at once; the rows then follow the types' order.
    std::unordered_map<std::wstring_view, CTypeCounters> byType;
    CTypeCounters untyped;
    for (const CUrlRecord* r = m_records; r; r = r->m_next) {
        if (r->m_external != external) continue;
        if (r->m_contentType.empty()) {
            untyped.m_size += r->m_size;
            ++untyped.m_number;
        } else {
            byType[r->m_contentType].Add(*r);
        }
    }
    std::vector<std::wstring_view> types;
    types.reserve(byType.size());
    for (const auto& entry : byType) types.push_back(entry.first);
    std::sort(types.begin(), types.end(), Utf16Less());

    std::wstring rows;
    CTypeCounters totals;
    for (std::wstring_view type : types) {
        const CTypeCounters& counters = byType.at(type);
        // Types are crawled text; the external table is put in after these rows.
        rows += TableRow(EscapeWithoutPlaceholders(type, true), counters);
        totals.Add(counters);
    }
    // Records without a type count only when no record of the side has one
    // (external links that were never fetched).
    if (types.empty()) totals = untyped;
    return rows + TableRow(UiText(kAllText), totals);
}
