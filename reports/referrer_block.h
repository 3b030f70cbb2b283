#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The block of linked addresses ending a report row, over any list of
// referrers: count entries, the address of entry i given by addressAt(i) (an
// empty address for a number without a record). At most the project's
// referrer limit are shown, the rest summed up in one line.
std::wstring BuildReferrerBlockFor(size_t count, const std::function<std::wstring(size_t)>& addressAt,
                                   bool linkedFrom, long long limit);
