/*
 * Tests how a region code is worked out and how the install ping is sent. RegionCodeFor applies
 * ordered rules to a language, a country and a zone string; SplitLocaleName parses locale names;
 * FormatTimeZone and GetRegionCode read TZ, the locale variables and the zone files.
 * SendInstallPing sends one GET for a product and the current region to the maker server.
 * ScopedEnvironment and ScopedMakerServer restore the process environment and the server base when
 * each scope ends. The zone-file test puts a test file over /etc/timezone inside a private mount
 * namespace, so the real system file is never touched.
 */
#include "core/install_ping.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

#include "platform/unicode.h"
#include "tests/http_test_server.h"
#include "tests/loads_without_waiting.h"
#include "tests/maker_server_test_support.h"
#include "tests/scoped_environment.h"
#include "tests/test_folder.h"

namespace {

// Rules are tried in order and the first match wins: a China or India zone comes before the
// language, the US rule also needs a western offset, and codes are compared exactly as the rules
// spell them, so "jp" and "se" match but "ja" and "sv" fall through to EN.
TEST(RegionCodeTest, OrderedRules) {
    struct Case {
        const char* name;
        std::wstring language, country, zone, expected;
    };
    const Case cases[] = {
        {"German in Europe", L"de", L"DE", L"cet +0100", L"DE"},
        {"China zone beats the language", L"de", L"DE", L"china standard time +0800", L"CN"},
        {"India zone", L"en", L"US", L"india standard time +0530", L"IN"},
        {"US with a western offset", L"en", L"US", L"est -0500", L"US"},
        {"US with an eastern offset falls through", L"en", L"US", L"cet +0100", L"EN"},
        {"Portuguese in Portugal", L"pt", L"PT", L"wet +0000", L"PT"},
        {"Portuguese in Brazil", L"pt", L"BR", L"-03 -0300", L"BR"},
        {"Spanish in Spain", L"es", L"ES", L"cet +0100", L"ES"},
        {"Spanish in Mexico", L"es", L"MX", L"cst -0600", L"SA"},
        {"Italian", L"it", L"IT", L"cet +0100", L"IT"},
        {"Dutch", L"nl", L"BE", L"cet +0100", L"NL"},
        {"French", L"fr", L"CA", L"est -0500", L"FR"},
        {"Turkish", L"tr", L"TR", L"+03 +0300", L"TR"},
        {"jp is the maker's code", L"jp", L"JP", L"jst +0900", L"JP"},
        {"ja is not", L"ja", L"JP", L"jst +0900", L"EN"},
        {"English in Ireland", L"en", L"IE", L"gmt +0000", L"GB"},
        {"English in New Zealand", L"en", L"NZ", L"nzdt +1300", L"AU"},
        {"Polish", L"pl", L"PL", L"cet +0100", L"PL"},
        {"Slovak country", L"sk", L"SK", L"cet +0100", L"CZ"},
        {"Slovenian country", L"sl", L"SI", L"cet +0100", L"CZ"},
        {"Hungarian", L"hu", L"HU", L"cet +0100", L"HU"},
        {"Norwegian", L"no", L"NO", L"cet +0100", L"NO"},
        {"se is the maker's code", L"se", L"SE", L"cet +0100", L"SE"},
        {"Swedish sv matches nothing", L"sv", L"SE", L"cet +0100", L"EN"},
        {"Finnish", L"fi", L"FI", L"eet +0200", L"FI"},
        {"Danish", L"da", L"DK", L"cet +0100", L"EW"},
        {"Icelandic", L"is", L"IS", L"gmt +0000", L"EW"},
        {"Arabic in Qatar", L"ar", L"QA", L"+03 +0300", L"AR"},
        {"Chinese country", L"zh", L"CN", L"cst +0800", L"CN"},
        {"India country", L"hi", L"IN", L"ist +0530", L"IN"},
        {"nothing known", L"", L"", L"utc +0000", L"EN"},
        {"Czech language alone is no rule", L"cs", L"AT", L"cet +0100", L"EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegionCodeFor(c.language, c.country, c.zone), c.expected);
    }
    // The country comparison is case-sensitive: only upper-case "SK" matches.
    EXPECT_TRUE(IsCountrySk(L"SK"));
    EXPECT_FALSE(IsCountrySk(L"sk"));
}

TEST(RegionCodeTest, LocaleNames) {
    struct Case {
        const char* name;
        std::string locale;
        std::wstring language, country;
    };
    // The language is lower-cased and the country upper-cased, while the codeset after "." and the
    // modifier after "@" are dropped; C, POSIX and empty names give neither part.
    const Case cases[] = {
        {"full", "de_DE.UTF-8", L"de", L"DE"},
        {"modifier", "sr_RS@latin", L"sr", L"RS"},
        {"cases normalised", "EN_us.utf8", L"en", L"US"},
        {"language only", "fr", L"fr", L""},
        {"C", "C.UTF-8", L"", L""},
        {"POSIX", "POSIX", L"", L""},
        {"empty", "", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CLocaleParts parts = SplitLocaleName(c.locale);
        EXPECT_EQ(parts.m_language, c.language);
        EXPECT_EQ(parts.m_country, c.country);
    }
}

TEST(RegionCodeTest, ZoneNamesAndEnvironment) {
    struct Case {
        const char* name;
        const char* tz;
        const char* lcAll;
        const char* lang;
        std::wstring zone, region;
    };
    // 15 January 2024, noon UTC: no summer time anywhere north.
    const std::time_t winter = 1705320000;
    const Case cases[] = {
        {"China by zone", "Asia/Shanghai", nullptr, "de_DE.UTF-8", L"China Standard Time +0800",
         L"CN"},
        {"India by zone", ":Asia/Kolkata", nullptr, "en_US.UTF-8", L"India Standard Time +0530",
         L"IN"},
        {"Indian Ocean is not India", "Indian/Maldives", nullptr, "en_GB.UTF-8", L"+05 +0500",
         L"GB"},
        {"New York", "America/New_York", nullptr, "en_US.UTF-8", L"EST -0500", L"US"},
        {"Berlin, LC_ALL first", "Europe/Berlin", "pt_BR.UTF-8", "de_DE.UTF-8", L"CET +0100",
         L"BR"},
        {"English in the US east of UTC", "Europe/Paris", nullptr, "en_US.UTF-8", L"CET +0100",
         L"EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own ScopedEnvironment, so its values are undone before the next case;
        // Set with nullptr unsets a variable.
        ScopedEnvironment environment;
        environment.Set("TZ", c.tz);
        environment.Set("LC_ALL", c.lcAll);
        // LC_MESSAGES is unset so that only LC_ALL and LANG decide the locale; in the Berlin case
        // LC_ALL pt_BR beats LANG de_DE and gives BR.
        environment.Set("LC_MESSAGES", nullptr);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(FormatTimeZone(winter), c.zone);
        // The region is worked out for now; these zones keep their names all year
        // or change only the offset, which the US rule is not near.
        EXPECT_EQ(GetRegionCode(), c.region);
    }
}

// The zone as worked out with the file put over /etc/timezone, in a mount
// namespace of the reading thread alone; nothing when that cannot be set up
// here. Fails the test when the reading waits on the file.
std::optional<std::wstring> ZoneWithFile(const std::string& file) {
    std::optional<std::wstring> zone;
    // The lambda runs the unshare and mount steps and then the zone read.
    EXPECT_TRUE(LoadsWithoutWaiting(file, [&] {
        // Private first, so that the mount reaches no other namespace.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(file.c_str(), "/etc/timezone", nullptr, MS_BIND, nullptr) == 0) {
            // The zone is read only when the namespace and both mounts succeed; otherwise zone
            // stays empty and the caller skips the test.
            zone = FormatTimeZone(1705320000);
        }
    }));
    return zone;
}

TEST(RegionCodeTest, ZoneFileIsReadButAPipeInItsPlaceIsNot) {
    ScopedEnvironment environment;
    environment.Set("TZ", nullptr);
    TestFolder folder;
    const std::string zoneFile = WideToUtf8(folder.Path() + L"timezone");
    WriteBytes(folder.Path() + L"timezone", "Asia/Shanghai\nEurope/Berlin\n");
    // The file names two zones on its first two lines; the China result shows that the first one
    // is used.
    const auto named = ZoneWithFile(zoneFile);
    // Without the right to mount, the zone file cannot be replaced and the test is skipped rather
    // than failed.
    if (!named) GTEST_SKIP() << "no right to mount here";
    EXPECT_TRUE(named->starts_with(L"China Standard Time ")) << *named;

    // Without a name in the file, the target of /etc/localtime names the zone.
    WriteBytes(folder.Path() + L"timezone", "");
    // The result for an empty file is the baseline for a file that names no zone; it comes from
    // /etc/localtime alone.
    const auto unnamed = ZoneWithFile(zoneFile);
    const std::string pipe = WideToUtf8(folder.Path() + L"pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A pipe in place of the file must give the same result as the empty file, meaning it is
    // neither read nor waited on.
    EXPECT_EQ(ZoneWithFile(pipe), unnamed);
}

TEST(InstallPingTest, SendsProductAndRegion) {
    ScopedEnvironment environment;
    // Berlin with de_DE gives region DE, so the ping is expected on /install/<product>-DE.
    environment.Set("TZ", "Europe/Berlin");
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", "de_DE.UTF-8");
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool expected;
    };
    const Case cases[] = {
        {"answered", 200, "OK", true},
        {"empty body", 200, "", false},
        {"error answer", 404, "Not Found", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test server answers only that path, with the case's status and body; only a 200
        // answer with a non-empty body counts as sent.
        HttpTestServer server({{"/install/VYNQ-DE", c.status, {}, c.body}});
        ScopedMakerServer maker(server.Base());
        EXPECT_EQ(SendInstallPing(L"VYNQ"), c.expected);
        // Exactly one GET per case: no retry and no other method.
        EXPECT_EQ(server.MethodsFor("/install/VYNQ-DE"), std::vector<std::string>{"GET"});
    }
    // With a port that has no listener, the ping must return false instead of throwing or waiting.
    ScopedMakerServer nowhere("http://127.0.0.1:" + std::to_string(ClosedPort()));
    EXPECT_FALSE(SendInstallPing(L"VYNQ"));
}

}  // namespace
