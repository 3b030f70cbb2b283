/*
 * Works out a two-letter region code for the user and reports an install to the maker's server
 * under it. GetRegionCode reads the locale name from the environment and splits it into language
 * and country, formats the local zone as a lower-cased name and offset, and passes all three to
 * RegionCodeFor, whose ordered tests pick the code. SendInstallPing joins the product code and
 * that region into a request path and judges the answer.
 */
#include "core/install_ping.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "core/maker_server.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

// True when the value equals any listed string; an empty list gives false.
bool IsOneOf(const std::wstring& value, std::initializer_list<const wchar_t*> list) {
    return std::any_of(list.begin(), list.end(), [&](const wchar_t* v) { return value == v; });
}

bool Contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library picks them.
std::string LocaleName() {
    // LC_ALL overrides the other two, and a variable set to an empty string is skipped as if
    // unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

// The IANA name of the local zone: TZ, else /etc/timezone, else the target of /etc/localtime.
std::string LocalZoneId() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string id = tz;
        // Indexing is safe because TZ was checked to be non-empty. A leading ":" is dropped, then
        // a path such as ":/usr/share/zoneinfo/Europe/Berlin" is cut after "zoneinfo/" (9
        // characters) to "Europe/Berlin"; a value without that part, such as "UTC", is returned as
        // it stands.
        if (id[0] == ':') id.erase(0, 1);
        const size_t info = id.find("zoneinfo/");
        return info == std::string::npos ? id : id.substr(info + 9);
    }
    if (const auto text = ReadFileBytes(L"/etc/timezone")) {
        std::string id = text->substr(0, text->find('\n'));
        if (!id.empty()) return id;
    }
    std::array<char, PATH_MAX> target{};
    // readlink adds no terminator, so the returned length bounds the string, and one byte of the
    // buffer is held back. A failure (-1) gives an empty id.
    const ssize_t length = readlink("/etc/localtime", target.data(), target.size() - 1);
    if (length <= 0) return {};
    const std::string path(target.data(), static_cast<size_t>(length));
    const size_t info = path.find("zoneinfo/");
    return info == std::string::npos ? std::string() : path.substr(info + 9);
}

}  // namespace

bool IsCountrySk(const std::wstring& country) { return country == L"SK"; }

std::wstring RegionCodeFor(const std::wstring& language, const std::wstring& country,
                           const std::wstring& zone) {
    const bool english = language == L"en";
    // The zone tests come first, so a China or India zone wins over any language; the zone text
    // looks like "china standard time +0800".
    if (Contains(zone, L"china")) return L"CN";
    if (Contains(zone, L"india")) return L"IN";
    if (language == L"de") return L"DE";
    // A "+" in the zone text means an offset east of UTC, such as "+0100", so an en_US locale with
    // such a zone falls through to later rules.
    if (english && country == L"US" && !Contains(zone, L"+")) return L"US";
    if (language == L"pt") return country == L"PT" ? L"PT" : L"BR";
    if (language == L"es") return country == L"ES" ? L"ES" : L"SA";
    // The codes tested are the maker's own ("jp", "se", "cn", "in"), not all ISO 639.
    static const std::pair<const wchar_t*, const wchar_t*> kLanguages[] = {
        {L"it", L"IT"}, {L"nl", L"NL"}, {L"fr", L"FR"}, {L"tr", L"TR"}, {L"jp", L"JP"}};
    for (const auto& [code, region] : kLanguages) {
        if (language == code) return region;
    }
    if (english && IsOneOf(country, {L"GB", L"IE"})) return L"GB";
    if (english && IsOneOf(country, {L"AU", L"NZ"})) return L"AU";
    if (language == L"pl") return L"PL";
    // These three countries share one code whatever the language, unless an earlier rule, such as
    // the Polish one, has already matched.
    if (country == L"CZ" || country == L"SI" || IsCountrySk(country)) return L"CZ";
    static const std::pair<const wchar_t*, const wchar_t*> kMoreLanguages[] = {
        {L"hu", L"HU"}, {L"no", L"NO"}, {L"se", L"SE"}, {L"fi", L"FI"}};
    for (const auto& [code, region] : kMoreLanguages) {
        if (language == code) return region;
    }
    if (IsOneOf(language, {L"bg", L"da", L"et", L"hr", L"lt", L"lv", L"ro", L"is"})) return L"EW";
    if (IsOneOf(country, {L"AE", L"BH", L"KW", L"QA", L"SA"})) return L"AR";
    if (language == L"cn" || country == L"CN") return L"CN";
    if (language == L"in" || country == L"IN") return L"IN";
    return L"EN";
}

// Zone ids are compared exactly; an unlisted id gives the abbreviation unchanged, even an empty
// one.
std::wstring ZoneDisplayName(const std::string& zoneId, const std::string& abbreviation) {
    // Here "%Z" gives abbreviations ("CST" is also the American Central time);
    // the rules look for the words of the long names.
    static const char* const kChina[] = {"Asia/Shanghai", "Asia/Chongqing", "Asia/Chungking",
                                         "Asia/Harbin",   "Asia/Urumqi",    "Asia/Kashgar",
                                         "Asia/Hong_Kong", "Hongkong",      "PRC",
                                         "Asia/Macau",    "Asia/Macao"};
    static const char* const kIndia[] = {"Asia/Kolkata", "Asia/Calcutta"};
    for (const char* id : kChina) {
        if (zoneId == id) return L"China Standard Time";
    }
    for (const char* id : kIndia) {
        if (zoneId == id) return L"India Standard Time";
    }
    return Utf8ToWide(abbreviation);
}

std::wstring FormatTimeZone(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char abbreviation[64] = "";
    char offset[16] = "";
    std::strftime(abbreviation, sizeof abbreviation, "%Z", &local);
    std::strftime(offset, sizeof offset, "%z", &local);
    return ZoneDisplayName(LocalZoneId(), abbreviation) + L" " + Utf8ToWide(offset);
}

CLocaleParts SplitLocaleName(const std::string& locale) {
    // Encoding and modifier are cut off first: "de_DE.UTF-8" gives "de_DE", then language "de" and
    // country "DE".
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const size_t underscore = name.find('_');
    CLocaleParts parts;
    parts.m_language = ToLowerCopy(Utf8ToWide(name.substr(0, underscore)));
    if (underscore != std::string::npos) {
        for (wchar_t c : Utf8ToWide(name.substr(underscore + 1))) {
            // Only ASCII letters are upper-cased, by subtracting the case distance 32; other
            // characters pass unchanged.
            parts.m_country += (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
        }
    }
    // "C" and "POSIX" name no language.
    if (parts.m_language == L"c" || parts.m_language == L"posix") parts = {};
    return parts;
}

std::wstring GetRegionCode() {
    const CLocaleParts locale = SplitLocaleName(LocaleName());
    const std::wstring zone = ToLowerCopy(FormatTimeZone(std::time(nullptr)));
    return RegionCodeFor(locale.m_language, locale.m_country, zone);
}

bool SendInstallPing(const std::wstring& productCode, std::function<bool()> isAborted) {
    // With product code "ABC" and region "DE" the path is "/install/ABC-DE".
    const std::string path = "/install/" + WideToUtf8(productCode) + "-" + WideToUtf8(GetRegionCode());
    const auto response = DownloadFromMaker(path, std::move(isAborted));
    // An error answer is no notice received.
    return response && response->m_statusCode < 400 && !response->m_body.empty();
}
