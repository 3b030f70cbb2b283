#pragma once

#include <ctime>
#include <functional>
#include <string>

// Tells the maker's server that the product was installed; true when it
// answered with a non-empty body.
bool SendInstallPing(const std::wstring& productCode, std::function<bool()> isAborted = {});

// The two-letter region code of the user, from the locale and the time zone.
std::wstring GetRegionCode();

// The region code for a language (lower case), a country (upper case) and a
// time-zone text (lower case), by the ordered rules of the notice.
std::wstring RegionCodeFor(const std::wstring& language, const std::wstring& country,
                           const std::wstring& zone);

// True when the country code is exactly "SK".
bool IsCountrySk(const std::wstring& country);

// The local time zone's name, a blank and the offset from UTC ("+0100").
std::wstring FormatTimeZone(std::time_t time);

// The name a zone goes by in the rules: the long names of the China and India
// zones, else the abbreviation the C library gives.
std::wstring ZoneDisplayName(const std::string& zoneId, const std::string& abbreviation);

// The user's language and country from a locale name such as "de_DE.UTF-8".
struct CLocaleParts {
    std::wstring m_language;
    std::wstring m_country;
};
CLocaleParts SplitLocaleName(const std::string& locale);
