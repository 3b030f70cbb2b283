/*
 * Indexes the records of one duplicate check so that, after a given record, the next record of the
 * same value that is neither on a related page nor of the same other value can be found without
 * visiting the records between. The constructor puts records of shared values into slots grouped
 * by value, gives each slot page, other and key ids, and sorts each group three ways with binary
 * indexed counts over them. List removes a key's slots from the counts; a search is PartnersOf
 * followed by NextPartner, which counts by inclusion and exclusion.
 */
#include "reports/duplicate_index.h"

#include <algorithm>
#include <deque>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/app_state.h"
#include "html/page_title.h"

namespace {

using IdMap = std::unordered_map<std::wstring_view, uint32_t>;

// The id of a value, a new one for a value not seen before.
uint32_t IdOf(IdMap& ids, std::wstring_view value) {
    // ids.size() is read before the insert, so a new value gets the next id: values a, b, a give
    // 0, 1, 0. Callers spot a new id as one equal to their own per-id vector's length.
    return ids.try_emplace(value, static_cast<uint32_t>(ids.size())).first->second;
}

// The address up to its first "?": the query does not make another page.
std::wstring_view CutAddress(const CUrlRecord& r) {
    const std::wstring_view uri = r.m_uri;
    // With no "?", find gives npos and substr keeps the whole address.
    return uri.substr(0, uri.find(L'?'));
}

size_t LowestBit(size_t i) {
    // The lowest set bit in two's complement: 12 (binary 1100) gives 4.
    return i & (~i + 1);
}

// The run of an order's slots, within begin to end, whose id of() is the given
// one; the run holds them in list order.
template <typename Of>
std::pair<uint32_t, uint32_t> RunOf(const std::vector<uint32_t>& order, uint32_t begin,
                                    uint32_t end, uint32_t id, Of&& of) {
    // Both searches need the range sorted by of() ascending; an id absent from it gives an empty
    // run.
    const auto first = std::partition_point(order.begin() + begin, order.begin() + end,
                                            [&](uint32_t s) { return of(s) < id; });
    const auto last =
        std::partition_point(first, order.begin() + end, [&](uint32_t s) { return of(s) == id; });
    return {static_cast<uint32_t>(first - order.begin()),
            static_cast<uint32_t>(last - order.begin())};
}

}  // namespace

// Every position starts counted once; each node passes its total on to its parent, so building is
// linear. Example, size 4: the tree holds 1, 2, 1, 4.
CUnlistedCounts::CUnlistedCounts(size_t size) : m_tree(size + 1, 0) {
    for (size_t i = 1; i <= size; ++i) {
        ++m_tree[i];
        if (i + LowestBit(i) <= size)
            m_tree[i + LowestBit(i)] += m_tree[i];
    }
}

void CUnlistedCounts::Remove(size_t position) {
    // The 0-based position becomes index position + 1. Each position may be removed once only;
    // List ensures this, as each slot has one key and a key is listed once.
    for (size_t i = position + 1; i < m_tree.size(); i += LowestBit(i))
        --m_tree[i];
}

uint32_t CUnlistedCounts::Count(size_t begin, size_t end) const {
    const auto prefix = [this](size_t i) {
        uint32_t sum = 0;
        for (; i > 0; i -= LowestBit(i))
            sum += m_tree[i];
        return sum;
    };
    // Unlisted positions from begin up to but not including end, both 0-based, as a difference of
    // two prefix sums.
    return prefix(end) - prefix(begin);
}

CDuplicateIndex::CDuplicateIndex(const CCheckInput& input, const CDuplicateKeys& keys)
    : m_emptyOtherPairs(keys.m_emptyOtherPairs) {
    // Each step reads what the one before it filled: slots and groups, then page and other ids,
    // then the orderings sorted by those ids.
    GroupRecords(input, keys);
    NumberSlots(input, keys);
    OrderGroups();
    NumberKeys(input, keys);
}

void CDuplicateIndex::GroupRecords(const CCheckInput& input, const CDuplicateKeys& keys) {
    const size_t n = input.m_records.size();
    std::vector<uint32_t> groupOf(n, kNoSlot);
    std::vector<uint32_t> sizes;
    IdMap groupOfValue;
    // The shown titles that differ from the stored ones, kept while the map refers to them.
    std::deque<std::wstring> shownTitles;
    for (uint32_t i = 0; i < n; ++i) {
        std::wstring_view value = keys.m_value(*input.m_records[i]);
        if (keys.m_comparesShownTitles && NeedsShowing(value)) {
            // A deque does not move its strings as it grows, so views into them stay valid.
            shownTitles.push_back(ShownTitle(value));
            value = shownTitles.back();
        }
        // An empty value joins no group, so its record gets no slot.
        if (value.empty())
            continue;
        groupOf[i] = IdOf(groupOfValue, value);
        if (groupOf[i] == sizes.size())
            sizes.push_back(0);
        ++sizes[groupOf[i]];
    }
    // Each group of two or more gets its run of slots.
    std::vector<uint32_t> nextSlot(sizes.size(), kNoSlot);
    std::vector<uint32_t> denseGroup(sizes.size(), kNoSlot);
    for (size_t g = 0; g < sizes.size(); ++g) {
        if (sizes[g] < 2)
            continue;
        denseGroup[g] = static_cast<uint32_t>(m_groupStart.size());
        // Example: group sizes 3, 1, 2 give ends 3 and 5, groups 0 and 2 becoming dense groups 0
        // and 1 with first slots 0 and 3; the insert below makes the starts 0, 3, 5.
        nextSlot[g] = m_groupStart.empty() ? 0 : m_groupStart.back();
        m_groupStart.push_back(nextSlot[g] + sizes[g]);
    }
    // Until here each entry held its group's end; now its start, and the end after the last.
    m_groupStart.insert(m_groupStart.begin(), 0);
    const uint32_t slots = m_groupStart.back();
    m_recordAt.resize(slots);
    m_groupOf.resize(slots);
    m_slotOf.assign(n, kNoSlot);
    // Records go in list order, so within each group slot numbers ascend in list order.
    for (uint32_t i = 0; i < n; ++i) {
        if (groupOf[i] == kNoSlot || nextSlot[groupOf[i]] == kNoSlot)
            continue;
        const uint32_t slot = nextSlot[groupOf[i]]++;
        m_slotOf[i] = slot;
        m_recordAt[slot] = i;
        m_groupOf[slot] = denseGroup[groupOf[i]];
    }
}

void CDuplicateIndex::NumberSlots(const CCheckInput& input, const CDuplicateKeys& keys) {
    IdMap pages, others;
    std::vector<std::wstring_view> cuts;
    m_pageOf.resize(m_recordAt.size());
    m_otherOf.resize(m_recordAt.size());
    for (uint32_t s = 0; s < m_recordAt.size(); ++s) {
        const CUrlRecord& r = *input.m_records[m_recordAt[s]];
        m_pageOf[s] = IdOf(pages, CutAddress(r));
        // cuts[p] keeps the text of page p for the name tests below.
        if (m_pageOf[s] == cuts.size())
            cuts.push_back(CutAddress(r));
        m_otherOf[s] = IdOf(others, keys.m_other(r));
    }
    const auto empty = others.find(std::wstring_view());
    m_emptyOtherId = empty == others.end() ? kNoSlot : empty->second;
    if (!keys.m_appliesDefaultNames)
        return;
    const std::vector<std::wstring>& names = input.m_state.m_project.m_homePageNames;
    std::wstring withName;
    m_relatedStart.push_back(0);
    // For page p, m_related from m_relatedStart[p] to m_relatedStart[p + 1] holds the distinct
    // page ids that count as the same page, p included; only addresses of slotted records can be
    // found.
    for (uint32_t p = 0; p < cuts.size(); ++p) {
        const size_t start = m_related.size();
        const auto add = [&](std::wstring_view cut) {
            const auto found = pages.find(cut);
            if (found != pages.end())
                m_related.push_back(found->second);
        };
        add(cuts[p]);
        for (const std::wstring& name : names) {
            // "folder/" and "folder/" + name name one page, either way round.
            if (cuts[p].ends_with(L'/'))
                add((withName = cuts[p]) += name);
            // Example with name N: cut a/bN leaves a/b, which does not end in "/", so nothing is
            // added; cut a/N adds a/.
            if (cuts[p].ends_with(name)) {
                const std::wstring_view folder = cuts[p].substr(0, cuts[p].size() - name.size());
                if (folder.ends_with(L'/'))
                    add(folder);
            }
        }
        std::sort(m_related.begin() + start, m_related.end());
        // Distinct ids keep the page runs in PartnersOf disjoint, so none is subtracted twice.
        m_related.erase(std::unique(m_related.begin() + start, m_related.end()), m_related.end());
        m_relatedStart.push_back(static_cast<uint32_t>(m_related.size()));
    }
}

void CDuplicateIndex::OrderGroups() {
    const size_t slots = m_recordAt.size();
    m_byPage.resize(slots);
    for (uint32_t s = 0; s < slots; ++s)
        m_byPage[s] = s;
    m_byOther = m_byPage;
    m_byBoth = m_byPage;
    // Sorting stays inside each group, and ties fall back to the slot number, so every run keeps
    // list order and can be searched by slot with upper_bound.
    for (size_t g = 0; g + 1 < m_groupStart.size(); ++g) {
        const auto begin = m_groupStart[g], end = m_groupStart[g + 1];
        std::sort(m_byPage.begin() + begin, m_byPage.begin() + end, [this](uint32_t a, uint32_t b) {
            return std::tie(m_pageOf[a], a) < std::tie(m_pageOf[b], b);
        });
        std::sort(m_byOther.begin() + begin, m_byOther.begin() + end,
                  [this](uint32_t a, uint32_t b) {
                      return std::tie(m_otherOf[a], a) < std::tie(m_otherOf[b], b);
                  });
        // A run of one other value is itself sorted by page, so RunOf can narrow it a second time.
        std::sort(m_byBoth.begin() + begin, m_byBoth.begin() + end, [this](uint32_t a, uint32_t b) {
            return std::tie(m_otherOf[a], m_pageOf[a], a) < std::tie(m_otherOf[b], m_pageOf[b], b);
        });
    }
    m_positionByPage.resize(slots);
    m_positionByOther.resize(slots);
    m_positionByBoth.resize(slots);
    for (uint32_t i = 0; i < slots; ++i) {
        m_positionByPage[m_byPage[i]] = i;
        m_positionByOther[m_byOther[i]] = i;
        m_positionByBoth[m_byBoth[i]] = i;
    }
    // Every slot starts unlisted in all four counts: by slot number and by position in each
    // ordering.
    m_unlistedBySlot = CUnlistedCounts(slots);
    m_unlistedByPage = CUnlistedCounts(slots);
    m_unlistedByOther = CUnlistedCounts(slots);
    m_unlistedByBoth = CUnlistedCounts(slots);
}

void CDuplicateIndex::NumberKeys(const CCheckInput& input, const CDuplicateKeys& keys) {
    IdMap keyIds;
    std::vector<uint32_t> sizes;
    m_keyOf.resize(m_recordAt.size());
    for (uint32_t s = 0; s < m_recordAt.size(); ++s) {
        // Key ids span all slots, so one key can hold slots of several groups.
        m_keyOf[s] = IdOf(keyIds, keys.m_key(*input.m_records[m_recordAt[s]]));
        if (m_keyOf[s] == sizes.size())
            sizes.push_back(0);
        ++sizes[m_keyOf[s]];
    }
    m_isListed.assign(sizes.size(), false);
    m_keySlotStart.assign(sizes.size() + 1, 0);
    for (size_t k = 0; k < sizes.size(); ++k)
        m_keySlotStart[k + 1] = m_keySlotStart[k] + sizes[k];
    // A counting sort: fill starts at each key's first place, and slots go in ascending.
    std::vector<uint32_t> fill(m_keySlotStart.begin(), m_keySlotStart.end() - 1);
    m_keySlots.resize(m_keySlotStart.back());
    for (uint32_t s = 0; s < m_recordAt.size(); ++s)
        m_keySlots[fill[m_keyOf[s]]++] = s;
}

bool CDuplicateIndex::List(uint32_t slot) {
    const uint32_t key = m_keyOf[slot];
    // The first slot of a key lists it and removes all that key's slots from the four counts;
    // later calls for the key change nothing.
    if (m_isListed[key])
        return false;
    m_isListed[key] = true;
    for (uint32_t i = m_keySlotStart[key]; i < m_keySlotStart[key + 1]; ++i) {
        const uint32_t s = m_keySlots[i];
        m_unlistedBySlot.Remove(s);
        m_unlistedByPage.Remove(m_positionByPage[s]);
        m_unlistedByOther.Remove(m_positionByOther[s]);
        m_unlistedByBoth.Remove(m_positionByBoth[s]);
    }
    return true;
}

CDuplicateIndex::CPartnerSearch CDuplicateIndex::PartnersOf(uint32_t slot) const {
    const uint32_t group = m_groupOf[slot];
    const uint32_t begin = m_groupStart[group], end = m_groupStart[group + 1];
    CPartnerSearch search;
    search.m_groupEnd = end;
    const auto add = [&](const std::vector<uint32_t>& order, const CUnlistedCounts& unlisted,
                         std::pair<uint32_t, uint32_t> run, bool isAddedBack) {
        if (run.first < run.second) {
            search.m_excluded.push_back({&order, &unlisted, run.first, run.second, 0, isAddedBack});
        }
    };
    const auto pageOf = [this](uint32_t s) { return m_pageOf[s]; };
    const auto otherOf = [this](uint32_t s) { return m_otherOf[s]; };
    const uint32_t page = m_pageOf[slot];
    const uint32_t* related = &page;
    const uint32_t* relatedEnd = related + 1;
    // Without default names each page relates only to itself.
    if (!m_relatedStart.empty()) {
        related = m_related.data() + m_relatedStart[page];
        relatedEnd = m_related.data() + m_relatedStart[page + 1];
    }
    // The members of every page that names the same page...
    for (const uint32_t* p = related; p != relatedEnd; ++p) {
        add(m_byPage, m_unlistedByPage, RunOf(m_byPage, begin, end, *p, pageOf), false);
    }
    const uint32_t other = m_otherOf[slot];
    // With this flag an empty other value excludes nothing, so records sharing only an empty value
    // stay partners.
    if (m_emptyOtherPairs && other == m_emptyOtherId)
        return search;
    // ...and those with the same other value, less the members of both.
    add(m_byOther, m_unlistedByOther, RunOf(m_byOther, begin, end, other, otherOf), false);
    const auto both = RunOf(m_byBoth, begin, end, other, otherOf);
    for (const uint32_t* p = related; p != relatedEnd; ++p) {
        // Members on a related page that also share the other value were subtracted twice; these
        // runs add them back once.
        add(m_byBoth, m_unlistedByBoth, RunOf(m_byBoth, both.first, both.second, *p, pageOf), true);
    }
    return search;
}

int CDuplicateIndex::CountPartners(const CPartnerSearch& search, uint32_t after, uint32_t last,
                                   bool isUnlistedOnly) const {
    // Example: after 10, last 15, a page run holding 12 and 14 and an other run holding 14 give 5
    // - 2 - 1 + 1 = 3 partners: 11, 13, 15.
    int count = static_cast<int>(isUnlistedOnly ? m_unlistedBySlot.Count(after + 1, last + 1)
                                                : last - after);
    for (const CRange& range : search.m_excluded) {
        const auto order = range.m_order->begin();
        // m_first must already be set by NextPartner for this after; stop is the first position
        // whose slot exceeds last.
        const auto stop = static_cast<uint32_t>(
            std::upper_bound(order + range.m_first, order + range.m_end, last) - order);
        const int members = static_cast<int>(
            isUnlistedOnly ? range.m_unlisted->Count(range.m_first, stop) : stop - range.m_first);
        count += range.m_isAddedBack ? members : -members;
    }
    return count;
}

uint32_t CDuplicateIndex::NextPartner(CPartnerSearch& search, uint32_t after,
                                      bool isUnlistedOnly) const {
    const uint32_t end = search.m_groupEnd;
    if (after + 1 >= end)
        return kNoSlot;
    for (CRange& range : search.m_excluded) {
        const auto order = range.m_order->begin();
        // Each run's members up to after are skipped once here, for every count this search makes.
        range.m_first = static_cast<uint32_t>(
            std::upper_bound(order + range.m_begin, order + range.m_end, after) - order);
    }
    const auto hasPartner = [&](uint32_t last) {
        return CountPartners(search, after, last, isUnlistedOnly) > 0;
    };
    // The count only grows with last, so one test at the group's end tells whether any partner
    // exists.
    if (!hasPartner(end - 1))
        return kNoSlot;
    // Steps that double, then halving: a partner close by costs a few counts.
    uint32_t without = after, with = end - 1;
    // Example: after 10, end 40, first partner 15: tests 11, 12, 14 fail and 18 passes; halving
    // then tests 16 and 15.
    for (uint32_t step = 1; step < end - 1 - after; step *= 2) {
        if (hasPartner(after + step)) {
            with = after + step;
            break;
        }
        without = after + step;
    }
    while (with - without > 1) {
        const uint32_t middle = without + (with - without) / 2;
        (hasPartner(middle) ? with : without) = middle;
    }
    // with has a partner up to it and without none, so with is the first partner.
    return with;
}
