/*
 * Picks and orders the records the explorer list shows. BuildGridView either walks the whole
 * record list through the toggle and search tests, or, for a link view, turns the view record's ID
 * list into records through the record index and applies the toggles alone. It then puts the rows
 * into URI order unless they already are. The search phrases are lower-cased once per build, in
 * one CSearch of three CNoCaseMatcher. BuildFilterInfo describes the same filter as text.
 */
#include "explorer/grid_filter.h"
#include "html/page_title.h"

#include <algorithm>

#include "core/text_functions.h"
#include "core/ui_text.h"
#include "explorer/grid_sort.h"
#include "platform/unicode.h"

namespace {

// FindNoCase's test without a copy per record: the pattern is lower-cased once.
class CNoCaseMatcher {
public:
    explicit CNoCaseMatcher(const std::wstring& pattern) : m_pattern(ToLowerCopy(pattern)) {}
    bool IsEmpty() const { return m_pattern.empty(); }
    // Tries each start position in turn, folding the text's characters against the already lowered
    // pattern. For example, "Ab" is stored as "ab"; in "xAB" the last start is 1, and there 'A'
    // and 'B' fold to the pattern. An empty pattern matches at start 0, so callers test IsEmpty
    // first.
    bool IsFoundIn(const std::wstring& text) const {
        // Keeps text.size() - m_pattern.size() from wrapping below zero.
        if (text.size() < m_pattern.size())
            return false;
        const size_t last = text.size() - m_pattern.size();
        for (size_t start = 0; start <= last; ++start) {
            size_t i = 0;
            while (i < m_pattern.size() && ToLowerChar(text[start + i]) == m_pattern[i])
                ++i;
            if (i == m_pattern.size())
                return true;
        }
        return false;
    }

private:
    std::wstring m_pattern;
};

struct CSearch {
    explicit CSearch(const CGridFilter& filter)
        : uri(filter.m_searchUri),
          title(filter.m_searchTitle),
          description(filter.m_searchDescription) {}
    CNoCaseMatcher uri;
    CNoCaseMatcher title;
    CNoCaseMatcher description;
};

bool PassesToggles(const CUrlRecord& r, const CGridFilter& f) {
    // A record needs the toggle of its own kind: an internal record needs m_internal, an external
    // one m_external. With both off, no record passes.
    if (!((f.m_internal && !r.m_external) || (f.m_external && r.m_external)))
        return false;
    const int s = r.m_statusCode;
    // Codes below 300, including 0, are hidden only by m_ok. Codes of 600 and above pass every
    // status toggle.
    if (!f.m_ok && s < 300)
        return false;
    if (!f.m_redirect && s >= 300 && s <= 399)
        return false;
    if (!f.m_clientError && s >= 400 && s <= 499)
        return false;
    if (!f.m_serverError && s >= 500 && s <= 599)
        return false;
    return !f.m_htmlOnly || HasHtmlContentType(r);
}

bool PassesSearch(const CUrlRecord& r, const CSearch& search) {
    return (search.uri.IsEmpty() || search.uri.IsFoundIn(r.m_uri)) &&
           (search.title.IsEmpty() || search.title.IsFoundIn(ShownTitle(r.m_title))) &&
           (search.description.IsEmpty() || search.description.IsFoundIn(r.m_description));
}

// The records that the view record's ID list names, each ID through its
// record number and then every record with exactly that URL.
std::optional<std::vector<const CUrlRecord*>> BuildLinkView(const CAppState& state,
                                                            const CGridFilter& filter,
                                                            const std::wstring& viewUri,
                                                            bool incoming) {
    const CUrlRecord* viewRecord = state.m_recordIndex.FindUrl(viewUri);
    // Nothing rather than an empty list, so the caller can keep the current rows.
    if (!viewRecord)
        return std::nullopt;
    const std::vector<uint32_t>& ids = incoming ? viewRecord->m_linksIn : viewRecord->m_linksOut;
    std::vector<const CUrlRecord*> rows;
    rows.reserve(ids.size());
    for (uint32_t id : ids) {
        // An ID whose URI has no record adds no row.
        const std::wstring uri = state.GetRecordUri(static_cast<int>(id));
        for (const CUrlRecord* r = state.m_recordIndex.FindUrl(uri); r && r->m_uri == uri;
             r = r->m_next) {
            if (PassesToggles(*r, filter))
                rows.push_back(r);
        }
    }
    return rows;
}

}  // namespace

bool HasHtmlContentType(const CUrlRecord& record) {
    return record.m_contentType.find(L"text/html") != std::wstring::npos;
}

bool IsRowShown(const CUrlRecord& record, const CGridFilter& filter) {
    // Builds a CSearch, and so lowers the three phrases, on every call.
    return PassesToggles(record, filter) && PassesSearch(record, CSearch(filter));
}

std::optional<std::vector<const CUrlRecord*>> BuildGridView(const CAppState& state,
                                                            const CGridFilter& filter) {
    std::optional<std::vector<const CUrlRecord*>> rows;
    // The search phrases are empty while a link view is in force.
    if (!filter.m_linkInUri.empty()) {
        rows = BuildLinkView(state, filter, filter.m_linkInUri, true);
    } else if (!filter.m_linkOutUri.empty()) {
        rows = BuildLinkView(state, filter, filter.m_linkOutUri, false);
    } else {
        // Built once per view, so each phrase is lowered once and not once per record.
        const CSearch search(filter);
        rows.emplace();
        for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
            if (PassesToggles(*r, filter) && PassesSearch(*r, search))
                rows->push_back(r);
        }
    }
    // A list shows its rows in ascending order of their URI, as the URI
    // column sorts; the record list's own order mostly is that order already.
    if (rows) {
        const auto uriOrder = [](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareGridRows(*a, *b, 0) < 0;
        };
        // A linear check that skips the sort in the usual case. SortGridRows is stable, so rows
        // with equal URIs keep the order they were added in.
        if (!std::is_sorted(rows->begin(), rows->end(), uriOrder))
            SortGridRows(*rows, {0, true});
    }
    return rows;
}

std::wstring BuildFilterInfo(const std::wstring& projectUri, const CGridFilter& filter) {
    std::wstring text;
    // The order of this table sets the order of the parts in the line. Each non-empty value gets
    // its label, and the parts are joined by " | ": a URI phrase "abc" and a title phrase "x" give
    // "<535> abc | <536> x".
    const std::pair<int, const std::wstring*> parts[] = {
        {550, &filter.m_linkInUri},         {551, &filter.m_linkOutUri},
        {535, &filter.m_searchUri},         {536, &filter.m_searchTitle},
        {537, &filter.m_searchDescription},
    };
    for (const auto& [textId, value] : parts) {
        if (value->empty())
            continue;
        if (!text.empty())
            text += L" | ";
        text += UiText(textId) + L" " + *value;
    }
    // With no part set, the line names the project's start address instead.
    if (text.empty())
        text = UiText(534) + L" " + projectUri;
    // Covers the project URI as well as the phrases.
    ReplaceAll(text, L"&", L"&&");
    return text;
}
