/*
 * Checks MapHostToAscii, which turns a host name into its ASCII form under one of two processing
 * modes chosen by its second argument, or gives no value when the host is refused. A table gives
 * the expected result for each mode, with std::nullopt marking a refusal, and a second test checks
 * that a very long host is converted in full.
 */
#include "platform/host_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string host;
    std::optional<std::string> nontransitional;
    std::optional<std::string> transitional;
};

// Each row runs through both modes. Because whole std::optional values are compared, a refusal and
// an empty result are told apart. SCOPED_TRACE attaches the row name to any failing expectation.
TEST(HostMappingTest, MapsAsTheBrowserEngine) {
    const Case cases[] = {
        {"ASCII in capitals", "Shop.Example.TLD", "shop.example.tld", "shop.example.tld"},
        {"umlaut", "b\u00fccher.tld", "xn--bcher-kva.tld", "xn--bcher-kva.tld"},
        {"Japanese", "\u4f8b\u3048.tld", "xn--r8jz45g.tld", "xn--r8jz45g.tld"},
        {"punycode stays", "xn--bcher-kva.tld", "xn--bcher-kva.tld", "xn--bcher-kva.tld"},
        {"modifier letter small l", "qui\u02e1\u02e1mere.invalid", "quillmere.invalid",
         "quillmere.invalid"},
        {"feminine ordinal", "quillmere.inv\u00aalid", "quillmere.invalid", "quillmere.invalid"},
        {"ideographic full stop", "a\u3002b", "a.b", "a.b"},
        {"sharp s differs by processing", "stra\u00dfe.de", "xn--strae-oqa.de", "strasse.de"},
        {"joiner refused without transition", "a\u200db.tld", std::nullopt, "ab.tld"},
        {"empty label and hyphens tolerated", "-a-..b", "-a-..b", "-a-..b"},
        {"broken punycode refused", "xn--zz.tld", std::nullopt, std::nullopt},
        {"ASCII punycode of ASCII refused", "xn--quillmere-.invalid", std::nullopt, std::nullopt},
        {"ill-formed UTF-8 refused", "qui\xffmere.tld", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapHostToAscii(c.host, false), c.nontransitional);
        EXPECT_EQ(MapHostToAscii(c.host, true), c.transitional);
    }
}

TEST(HostMappingTest, LongHostsComeOutWhole) {
    std::string host;
    for (int i = 0; i < 200; ++i)
        host += "\u00fc.";
    const std::optional<std::string> mapped = MapHostToAscii(host, false);
    ASSERT_TRUE(mapped.has_value());
    // Each of the 200 labels maps to the same eight-character label with its dot, so the result
    // must be 200 × 8 = 1600 bytes. A result cut short anywhere in a long input shows up as a
    // smaller size.
    EXPECT_EQ(mapped->size(), 200 * std::string("xn--tda.").size());
}

}  // namespace
