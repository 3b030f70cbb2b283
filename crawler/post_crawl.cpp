#include "crawler/post_crawl.h"

#include <deque>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "crawler/crawl_window_ops.h"
#include "html/anchor_targets.h"
#include "html/html_scan.h"
#include "html/tag_ends.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

constexpr wchar_t kAnchorSeparator[] = L"||LF||";

// What the pass knows of the record numbers. A record at hand needs no URL
// lookup: equal URLs stand next to each other in the list, so the number a
// lookup of its URL would give is that of the first of its run.
struct CIdTable {
    std::vector<int> firstOfUrl;  // by record number
    // Marks, by record number, which list last took the number; no set per list.
    std::vector<uint64_t> takenBy;
    uint64_t list = 0;

    int IdOf(const CUrlRecord* record) const { return firstOfUrl[size_t(record->m_id)]; }
};

// Appends ids in first-seen order, each once.
class CIdListBuilder {
public:
    CIdListBuilder(std::vector<uint32_t>& ids, CIdTable& table)
        : m_ids(ids), m_table(table), m_list(++table.list) {
        m_ids.clear();
    }
    void Add(int id) {
        if (id < 0 || m_table.takenBy[size_t(id)] == m_list) return;
        m_table.takenBy[size_t(id)] = m_list;
        m_ids.push_back(static_cast<uint32_t>(id));
    }

private:
    std::vector<uint32_t>& m_ids;
    CIdTable& m_table;
    uint64_t m_list;
};

void ConvertLinksIn(const CAppState& state, CIdTable& table, CUrlRecord& r) {
    CIdListBuilder in(r.m_linksIn, table);
    for (const CUrlRecord* page : r.m_referrerRecords) in.Add(table.IdOf(page));
    for (const auto& url : r.m_referrers) in.Add(state.FindRecordId(url));
    r.m_referrerRecords = {};
    r.m_referrers = {};
}

void ConvertLinksOut(const CAppState& state, CIdTable& table, CUrlRecord& r) {
    CIdListBuilder out(r.m_linksOut, table);
    size_t unresolved = 0;
    for (const CUrlRecord* target : r.m_linkRecords) {
        if (target) {
            out.Add(table.IdOf(target));
        } else if (unresolved < r.m_unresolvedLinks.size()) {
            out.Add(state.FindRecordId(r.m_unresolvedLinks[unresolved++]));
        }
    }
    for (const auto& url : r.m_links) out.Add(state.FindRecordId(url));
    r.m_linkRecords = {};
    r.m_unresolvedLinks = {};
    r.m_links = {};
}

// One anchor entry to test: its reference, the referring page's id and where
// in the record's anchor list the result goes. The reference is a view into
// the record's own entries, which stay until the results are written.
struct CAnchorTest {
    std::wstring_view reference;
    int referrerId;
    size_t entry;
};

// The tests of a record's anchors in list order: the entries already in text
// form are tested in place, the compact pairs are appended as entries.
// References that hold the separator themselves are kept in spliced.
std::vector<CAnchorTest> GatherAnchorTests(const CAppState& state, const CIdTable& table,
                                           CUrlRecord& r, std::deque<std::wstring>& spliced) {
    std::vector<CAnchorTest> tests;
    tests.reserve(r.m_anchors.size() + r.m_anchorRefs.size());
    // The views below must not move.
    r.m_anchors.reserve(r.m_anchors.size() + r.m_anchorRefs.size());
    // An entry "reference||LF||referrer URL" is split at its first separator.
    auto addEntry = [&](std::wstring_view entry, size_t at) {
        const size_t split = entry.find(kAnchorSeparator);
        tests.push_back({entry.substr(0, split), state.FindRecordId(entry.substr(split + 6)), at});
    };
    for (size_t i = 0; i < r.m_anchors.size(); ++i) {
        if (r.m_anchors[i].find(kAnchorSeparator) != std::wstring::npos) {
            addEntry(r.m_anchors[i], i);
        }
    }
    for (const auto& [reference, page] : r.m_anchorRefs) {
        const size_t at = r.m_anchors.size();
        r.m_anchors.emplace_back();
        if (reference.find(kAnchorSeparator) == std::wstring::npos) {
            tests.push_back({reference, table.IdOf(page), at});
        } else {
            addEntry(spliced.emplace_back(reference + kAnchorSeparator + page->m_uri), at);
        }
    }
    return tests;
}

// Tests every anchor reference against the page; found ones become empty,
// missing ones "reference||LF||referrer id".
void TestAnchors(const CAppState& state, const CIdTable& table, CUrlRecord& r) {
    std::deque<std::wstring> spliced;
    const std::vector<CAnchorTest> tests = GatherAnchorTests(state, table, r, spliced);
    std::shared_ptr<const CAnchorTargets> targets = r.m_anchorTargets;
    if (!r.m_pageText.empty()) targets = std::make_shared<CAnchorTargets>(r.m_pageText);
    std::vector<std::wstring_view> references;
    references.reserve(tests.size());
    for (const CAnchorTest& test : tests) references.push_back(test.reference);
    const std::vector<bool> found = targets ? targets->FindReferences(references)
                                            : std::vector<bool>(references.size(), false);
    for (size_t i = 0; i < tests.size(); ++i) {
        // Built before it replaces the entry its reference may point into.
        std::wstring result;
        if (!found[i]) {
            result = std::wstring(tests[i].reference) + kAnchorSeparator +
                     std::to_wstring(tests[i].referrerId);
        }
        r.m_anchors[tests[i].entry] = std::move(result);
    }
    r.m_anchorRefs = {};
}

bool HasAnchors(const CUrlRecord& r) { return !r.m_anchors.empty() || !r.m_anchorRefs.empty(); }

}  // namespace

bool AnchorExistsInPage(std::wstring_view pageText, std::wstring_view reference) {
    const std::wstring trimmed = TrimCopy(reference);
    if (pageText.empty() || trimmed.size() < 2 || trimmed[0] != L'#')
        return false;
    const std::wstring_view name = std::wstring_view(trimmed).substr(1);
    const std::wstring forms[] = {ToLowerCopy(name), ToLowerCopy(PercentDecodeUtf8(name))};
    for (size_t equals = 0; equals < pageText.size(); ++equals) {
        if (pageText[equals] != L'=' || !EndsInAnchorAttribute(pageText, equals))
            continue;
        size_t from = equals + 1;
        while (from < pageText.size() && IsHtmlSpace(pageText[from]))
            ++from;
        std::wstring_view value = pageText.substr(from);
        if (value.starts_with(L'"') || value.starts_with(L'\'')) {
            const size_t close = value.find(value[0], 1);
            if (close == std::wstring_view::npos)
                continue;
            value = value.substr(1, close - 1);
        } else {
            size_t end = 0;
            while (end < value.size() && !IsHtmlSpace(value[end]) && value[end] != L'>' &&
                   value[end] != L'"' && value[end] != L'\'')
                ++end;
            value = value.substr(0, end);
        }
        const std::wstring decoded = ToLowerCopy(DecodeCharacterReferences(value));
        if (!decoded.empty() && (decoded == forms[0] || decoded == forms[1]))
            return true;
    }
    return false;
}

bool CAppState::PostProcessCrawl(ICrawlWindow& window) {
    int n = 0;
    CIdTable table;
    const CUrlRecord* previous = nullptr;
    for (CUrlRecord* r = m_records; r; previous = r, r = r->m_next) {
        r->m_id = n++;
        const bool sameUrl = previous && previous->m_uri == r->m_uri;
        table.firstOfUrl.push_back(sameUrl ? table.firstOfUrl.back() : r->m_id);
    }
    table.takenBy.assign(size_t(n), 0);
    InvalidateRecordIds();
    window.SetProgressRange(n);
    // "Processing Data: k/n", rewritten from the count on in one buffer.
    std::wstring progress = UiText(329) + L" ";
    const size_t countAt = progress.size();
    const std::wstring total = L"/" + std::to_wstring(n);
    int k = 0;
    for (CUrlRecord* r = m_records; r; r = r->m_next) {
        progress.resize(countAt);
        AppendDecimal(progress, ++k);
        progress += total;
        window.SetLocation(0, progress);
        ConvertLinksIn(*this, table, *r);
        ConvertLinksOut(*this, table, *r);
        const bool html = r->m_contentType.find(L"text/html") != std::wstring::npos;
        const bool css = r->m_contentType.find(L"text/css") != std::wstring::npos;
        if (html || (css && HasAnchors(*r))) {
            TestAnchors(*this, table, *r);
        } else {
            r->m_anchors = {};
            r->m_anchorRefs = {};
        }
        r->m_pageText = {};
        r->m_anchorTargets.reset();
        window.StepProgress();
    }
    return true;
}
