#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct CUrlRecord;

// The block of linked addresses ending a report row, over any list of
// referrers: count entries, the record of entry i given by recordAt(i) (null
// for a number without a record, which gives an empty link). At most limit
// entries are shown, the rest summed up in one line.
std::wstring BuildReferrerBlockFor(size_t count,
                                   const std::function<const CUrlRecord*(size_t)>& recordAt,
                                   bool linkedFrom, long long limit);
