#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/url_record.h"

// What the explorer list shows: the seven toggles, the three search phrases
// and the two link views (at most one kind of these strings is set at a time).
struct CGridFilter {
    bool m_internal = true;
    bool m_external = true;
    bool m_ok = true;
    bool m_redirect = true;
    bool m_clientError = true;
    bool m_serverError = true;
    bool m_htmlOnly = false;
    std::wstring m_searchUri;
    std::wstring m_searchTitle;
    std::wstring m_searchDescription;
    std::wstring m_linkInUri;
    std::wstring m_linkOutUri;

    bool operator==(const CGridFilter&) const = default;
};

// True when the content type holds "text/html" anywhere (letter case counts).
bool HasHtmlContentType(const CUrlRecord& record);

// The filter of one record: toggles and search phrases.
bool IsRowShown(const CUrlRecord& record, const CGridFilter& filter);

// The rows of the view in ascending order of their URI (letter case of A to Z
// ignored, ties in the order added): the records passing the filter, or in a
// link view the records that the view record's list names. Nothing when a
// link view's record does not exist: the list then keeps its rows and its
// information line.
std::optional<std::vector<const CUrlRecord*>> BuildGridView(const CAppState& state,
                                                            const CGridFilter& filter);

// The information line over the list, with "&" doubled for the label control.
std::wstring BuildFilterInfo(const std::wstring& projectUri, const CGridFilter& filter);
