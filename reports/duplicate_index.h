#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "reports/report_check.h"

// What a duplicate check groups, compares and lists records by. Two records
// of one group (one value) pair unless they share the other value or name the
// same page.
struct CDuplicateKeys {
    std::wstring_view (*m_value)(const CUrlRecord& r);
    std::wstring_view (*m_other)(const CUrlRecord& r);
    // An earlier record without an other value pairs whatever the later one has.
    bool m_emptyOtherPairs;
    // A folder and the folder followed by a default page name name one page.
    bool m_appliesDefaultNames;
    // What a record is listed by once it is counted.
    std::wstring_view (*m_key)(const CUrlRecord& r);
    // Values are titles, compared as a browser shows them.
    bool m_comparesShownTitles = false;
};

constexpr uint32_t kNoSlot = UINT32_MAX;

// Counts of the slots still unlisted, by position in one order of the slots
// (a Fenwick tree: a count or a removal costs a logarithm of the slots).
class CUnlistedCounts {
public:
    explicit CUnlistedCounts(size_t size);
    void Remove(size_t position);
    // Unlisted positions from begin up to end.
    uint32_t Count(size_t begin, size_t end) const;

private:
    std::vector<uint32_t> m_tree;
};

// The records that share their value with another record, group after group,
// each group in list order. Within a group the slots are also ordered by page
// and by other value, so that a record finds the later members it pairs with
// by counting the members it cannot pair with, range by range, and never
// meets the others one by one: a group of query variants of one page costs a
// few counts per record, not the whole group.
class CDuplicateIndex {
public:
    CDuplicateIndex(const CCheckInput& input, const CDuplicateKeys& keys);

    // The members of a group that one record cannot pair with, as ranges of
    // the page or the other order; added back where two ranges overlap.
    struct CRange {
        const std::vector<uint32_t>* m_order;
        const CUnlistedCounts* m_unlisted;
        uint32_t m_begin;
        uint32_t m_end;
        // Where the members after the slot searched from begin.
        uint32_t m_first;
        bool m_isAddedBack;
    };
    struct CPartnerSearch {
        uint32_t m_groupEnd;
        std::vector<CRange> m_excluded;
    };

    // The record's slot; kNoSlot when no other record has its value.
    uint32_t SlotOf(uint32_t record) const { return m_slotOf[record]; }
    uint32_t RecordAt(uint32_t slot) const { return m_recordAt[slot]; }
    bool IsListed(uint32_t slot) const { return m_isListed[m_keyOf[slot]]; }
    // Lists the slot's key; false when it was listed already.
    bool List(uint32_t slot);

    CPartnerSearch PartnersOf(uint32_t slot) const;
    // The first slot after the given one, in the searching record's group,
    // that pairs with it (only among unlisted slots when told); kNoSlot when none.
    uint32_t NextPartner(CPartnerSearch& search, uint32_t after, bool isUnlistedOnly) const;

private:
    void GroupRecords(const CCheckInput& input, const CDuplicateKeys& keys);
    void NumberSlots(const CCheckInput& input, const CDuplicateKeys& keys);
    void OrderGroups();
    void NumberKeys(const CCheckInput& input, const CDuplicateKeys& keys);
    // Slots after the given one up to last that pair with the searching record.
    int CountPartners(const CPartnerSearch& search, uint32_t after, uint32_t last,
                      bool isUnlistedOnly) const;

    bool m_emptyOtherPairs;
    uint32_t m_emptyOtherId = kNoSlot;
    std::vector<uint32_t> m_slotOf;
    std::vector<uint32_t> m_recordAt;
    std::vector<uint32_t> m_groupStart;
    std::vector<uint32_t> m_groupOf;
    // Ids of the slots' cut addresses, other values and keys.
    std::vector<uint32_t> m_pageOf;
    std::vector<uint32_t> m_otherOf;
    std::vector<uint32_t> m_keyOf;
    // With default page names, the pages that name the same page as a page: from
    // m_relatedStart[p] to m_relatedStart[p + 1] in m_related.
    std::vector<uint32_t> m_relatedStart;
    std::vector<uint32_t> m_related;
    // Each group's slots by page, by other value, and by other value and
    // page; the slots of one page, value or both stand together in list order.
    std::vector<uint32_t> m_byPage;
    std::vector<uint32_t> m_byOther;
    std::vector<uint32_t> m_byBoth;
    std::vector<uint32_t> m_positionByPage;
    std::vector<uint32_t> m_positionByOther;
    std::vector<uint32_t> m_positionByBoth;
    CUnlistedCounts m_unlistedBySlot{0};
    CUnlistedCounts m_unlistedByPage{0};
    CUnlistedCounts m_unlistedByOther{0};
    CUnlistedCounts m_unlistedByBoth{0};
    std::vector<bool> m_isListed;
    // The slots of each key: from m_keySlotStart[k] to m_keySlotStart[k + 1].
    std::vector<uint32_t> m_keySlotStart;
    std::vector<uint32_t> m_keySlots;
};
