#include "crawler/crawl_controller.h"

#include <unordered_map>
#include <unordered_set>

#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

bool HasRecordedScheme(std::wstring_view link) {
    return StartsWithNoCase(link, L"HTTP://") || StartsWithNoCase(link, L"HTTPS://") ||
           StartsWithNoCase(link, L"MAILTO:") || StartsWithNoCase(link, L"FTP://");
}

// Adds a referring page once; a page's links are merged in one go, so an
// earlier entry for the same page can only be the last one.
void AddReferrer(CUrlRecord& record, CUrlRecord* page) {
    if (record.m_referrerRecords.empty() || record.m_referrerRecords.back() != page) {
        record.m_referrerRecords.push_back(page);
    }
}

// Fragments a merge has added, by record. Equal entries can only come from the
// page being merged, whose entries all come in that one merge: a set per merge
// keeps a page with thousands of fragment links linear.
using CAddedAnchors = std::unordered_map<CUrlRecord*, std::unordered_set<std::wstring>>;

// Adds a fragment reference once.
void AddAnchor(CUrlRecord& record, const std::wstring& fragment, CUrlRecord* page,
               CAddedAnchors& added) {
    if (added[&record].insert(fragment).second) record.m_anchorRefs.emplace_back(fragment, page);
}

}  // namespace

bool CCrawlController::MergeFoundLinks(const std::vector<std::wstring>& links, CUrlRecord* page,
                                       int depth, std::vector<LinkTarget>* targets) {
    const CProjectSettings& project = m_state.m_project;
    if (targets) targets->assign(links.size(), LinkTarget{});
    if (depth > project.m_maxDepth) return false;
    CAddedAnchors added;
    for (size_t i = 0; i < links.size(); ++i) {
        std::wstring_view link = TrimView(links[i]);
        std::wstring_view fragment;
        if (const size_t hash = link.find(L'#'); hash != std::wstring_view::npos) {
            fragment = link.substr(hash);
            link = link.substr(0, hash);
            if (fragment == L"#") fragment = {};
        }
        if (link.ends_with(L'?')) link.remove_suffix(1);
        // Most links are used as written: the record found or made is then the
        // link's target too.
        LinkTarget* target = targets && link.size() == links[i].size() ? &(*targets)[i] : nullptr;

        if (CUrlRecord* record = m_state.m_recordIndex.FindUrl(link)) {
            if (target) *target = {record, true};
            AddReferrer(*record, page);
            if (!fragment.empty()) AddAnchor(*record, std::wstring(fragment), page, added);
            if (record->m_depth > depth) record->m_depth = depth;
            continue;
        }
        if (target) target->known = true;
        if (!HasRecordedScheme(link)) continue;
        auto* record = new CUrlRecord;
        record->m_uri = link;
        record->m_referrerRecords.push_back(page);
        record->m_depth = depth;
        record->m_external = m_state.IsExternalUrl(record->m_uri);
        if (!record->m_external) {
            if (!fragment.empty()) AddAnchor(*record, std::wstring(fragment), page, added);
        } else {
            record->m_done = project.m_skipExternal || link.starts_with(L"mailto:") ||
                             link.starts_with(L"ftp://");
        }
        AddRecord(record);
        if (target) target->record = record;
    }
    return true;
}
