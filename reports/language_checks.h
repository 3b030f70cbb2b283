#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "reports/report_check.h"

// The checks of the language a page declares in its html element: none at
// all, or a value whose language code is not a known one.

CCheckTally WalkMissingLangAttributes(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkInvalidLangAttributes(const CCheckInput& input, CRowOutput rows);

// The known language codes, for many look-ups.
class CLanguageCodeSet {
public:
    explicit CLanguageCodeSet(const std::vector<std::wstring>& codes);
    // True when the value's language code (before its first "-" unless that
    // starts it, letters A to Z lowered) is none of the codes.
    bool IsUnknown(std::wstring_view value) const;

private:
    std::unordered_set<std::wstring_view> m_codes;
};

// True when the lang value's language code is none of the codes.
bool IsUnknownLanguageCode(std::wstring_view value, const std::vector<std::wstring>& codes);
