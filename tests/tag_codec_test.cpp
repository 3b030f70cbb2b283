/*
 * Tests the tag codec, which writes values as <TAG>value</TAG> elements and reads them back. Lists
 * are written as a NUM count followed by ID0, ID1 … entries inside the list's element. Readers
 * take the first occurrence of an element and search for its closing tag only after the opening
 * one. GetTagString and string-list entries match tag names without regard to case and trim the
 * value; GetTagInt, every NUM count and int-list entries match case exactly. The list readers are
 * checked against a slow entry-by-entry reading on damaged, nested and out-of-order input.
 */
#include "core/tag_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TagCodecTest, WritersProduceElementsAsTheyStand) {
    // Text goes in without escaping of '<', '>' or '&'.
    EXPECT_EQ(TagString(L"TIT", L"a <b> & c"), L"<TIT>a <b> & c</TIT>");
    EXPECT_EQ(TagInt(L"SIN", -404), L"<SIN>-404</SIN>");
    EXPECT_EQ(TagInt64(L"SIZ", 4294967296LL), L"<SIZ>4294967296</SIZ>");
    // A list writes its count in NUM and then one IDn element per entry, numbered from 0; an empty
    // list still writes NUM 0.
    EXPECT_EQ(TagIntArray(L"LIN", {7, 12}), L"<LIN><NUM>2</NUM><ID0>7</ID0><ID1>12</ID1></LIN>");
    EXPECT_EQ(TagIntArray(L"LOU", {}), L"<LOU><NUM>0</NUM></LOU>");
}

TEST(TagCodecTest, StringListSkipsEmptyEntriesAndNumbersWithoutGaps) {
    // Empty strings are left out and the rest renumbered, so NUM says 2 and 'three' becomes ID1.
    const std::wstring text = TagStringArray(L"ANC", {L"one", L"", L"three"});
    EXPECT_EQ(text, L"<ANC><NUM>2</NUM><ID0>one</ID0><ID1>three</ID1></ANC>");
    std::vector<std::wstring> back{L"stale"};
    // Reading replaces the vector's old 'stale' entry and returns the number of entries read.
    EXPECT_EQ(GetTagStringArray(back, text, L"ANC"), 2u);
    EXPECT_EQ(back, (std::vector<std::wstring>{L"one", L"three"}));
}

TEST(TagCodecTest, LargestUnsignedEntryRoundTripsThroughMinusOne) {
    // The largest uint32_t appears as -1 in the text; converting -1 back to uint32_t gives
    // 4294967295 again.
    const std::wstring text = TagIntArray(L"LIN", {4294967295u, 0u});
    EXPECT_NE(text.find(L"<ID0>-1</ID0>"), std::wstring::npos);
    std::vector<uint32_t> back;
    GetTagIntArray(back, text, L"LIN");
    EXPECT_EQ(back, (std::vector<uint32_t>{4294967295u, 0u}));
}

struct StringCase {
    const char* name;
    std::wstring text;
    std::wstring tag;
    std::wstring expected;
};

TEST(TagCodecTest, GetTagString) {
    // Only the tag name's case is ignored; the value keeps its case, non-ASCII letters included,
    // and a missing or unclosed element reads as empty.
    const StringCase cases[] = {
        {"upper-case tag, lower-case name", L"<TIT>Hello World</TIT>", L"tit", L"Hello World"},
        {"lower-case tag, upper-case name", L"<tit>MiXeD</tit>", L"TIT", L"MiXeD"},
        {"value trimmed", L"<CHR>  utf-8 \t</CHR>", L"CHR", L"utf-8"},
        {"missing tag", L"<A>1</A>", L"B", L""},
        {"no closing tag", L"<A>value", L"A", L""},
        // The closing tag is searched only after the opening one.
        {"closing tag before opening", L"</A>x<A>value", L"A", L""},
        // Readers take the first occurrence in the whole text.
        {"later field inside earlier value", L"<TIT>x<CHR>inner</CHR></TIT><CHR>real</CHR>", L"CHR",
         L"inner"},
        {"first of two elements", L"<A>1</A><A>2</A>", L"A", L"1"},
        {"empty value", L"<A></A>", L"A", L""},
        {"non-ASCII value keeps case", L"<TIT>Über ÄÖÜ</TIT>", L"tit", L"Über ÄÖÜ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTagString(c.text, c.tag), c.expected);
    }
}

struct IntCase {
    const char* name;
    std::wstring text;
    int64_t expected;
};

TEST(TagCodecTest, GetTagIntRespectsCaseAndReadsLikeTheRunTime) {
    // GetTagInt finds the tag only in the exact case, trims blanks and reads leading digits with
    // an optional minus, giving 0 when the element is missing or no digit starts the value.
    const IntCase cases[] = {
        {"plain", L"<SIN>200</SIN>", 200},
        {"negative", L"<SIN>-5</SIN>", -5},
        {"blanks around", L"<SIN>  42  </SIN>", 42},
        {"digits then text", L"<SIN>12abc</SIN>", 12},
        {"no digits", L"<SIN>abc</SIN>", 0},
        {"lower-case tag not found", L"<sin>200</sin>", 0},
        {"missing", L"<X>1</X>", 0},
        {"no closing tag", L"<SIN>200", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTagInt(c.text, L"SIN"), c.expected);
    }
    // GetTagInt64 reads values past the 32-bit range.
    EXPECT_EQ(GetTagInt64(L"<SIZ>9000000000</SIZ>", L"SIZ"), 9000000000LL);
}

TEST(TagCodecTest, ListReadersPadMissingEntries) {
    std::vector<uint32_t> ints;
    // NUM 3 with no ID1 still gives three entries; the missing one is padded with 0 for ints and
    // an empty string for strings.
    EXPECT_EQ(GetTagIntArray(ints, L"<L><NUM>3</NUM><ID0>5</ID0><ID2>9</ID2></L>", L"L"), 3u);
    EXPECT_EQ(ints, (std::vector<uint32_t>{5, 0, 9}));

    std::vector<std::wstring> strings;
    // String entries are found without regard to case ('id0', 'Id2') and are trimmed, so ' c '
    // reads as 'c'.
    EXPECT_EQ(GetTagStringArray(strings, L"<l><NUM>3</NUM><id0>a</id0><Id2> c </Id2></l>", L"L"),
              3u);
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"a", L"", L"c"}));
}

TEST(TagCodecTest, ListReadersCaseRules) {
    // Int list: NUM and ID elements are found with regard to case.
    std::vector<uint32_t> ints;
    // The list element '<lin>' is found without regard to case and NUM reads 1, but '<id0>' does
    // not match ID0, so the one entry is padded with 0.
    EXPECT_EQ(GetTagIntArray(ints, L"<lin><NUM>1</NUM><id0>5</id0></lin>", L"LIN"), 1u);
    EXPECT_EQ(ints, (std::vector<uint32_t>{0}));
    // A lower-case '<num>' is not the count, so the list reads as empty.
    EXPECT_EQ(GetTagIntArray(ints, L"<LIN><num>1</num><ID0>5</ID0></LIN>", L"LIN"), 0u);
    // String list: its NUM element is an int element, found with regard to case.
    std::vector<std::wstring> strings;
    EXPECT_EQ(GetTagStringArray(strings, L"<ANC><num>1</num><ID0>a</ID0></ANC>", L"ANC"), 0u);
}

TEST(TagCodecTest, ListReadersTakeFirstOccurrenceAndIgnoreLookalikes) {
    std::vector<std::wstring> strings;
    // "<ID01>" is not entry 1; the second "<ID0>" does not replace the first.
    GetTagStringArray(strings, L"<A><NUM>2</NUM><ID0>x</ID0><ID01>no</ID01><ID0>y</ID0></A>", L"A");
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"x", L""}));
    // An entry whose value holds another entry's opening tag: first occurrence wins.
    GetTagStringArray(strings, L"<A><NUM>2</NUM><ID0>p<ID1>q</ID1></ID0><ID1>r</ID1></A>", L"A");
    // Entry 1 is the first '<ID1>' in the list, which lies inside entry 0's value, so it reads
    // 'q', not 'r'.
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"p<ID1>q</ID1>", L"q"}));
}

TEST(TagCodecTest, DamagedCountsStayBounded) {
    std::vector<uint32_t> ints;
    // A negative NUM gives no entries.
    EXPECT_EQ(GetTagIntArray(ints, L"<L><NUM>-4</NUM></L>", L"L"), 0u);
    const std::wstring huge = L"<L><NUM>2000000000</NUM><ID0>1</ID0></L>";
    // A count of two billion is capped by the text's length, so the vector stays small and entry 0
    // still reads 1.
    EXPECT_LE(GetTagIntArray(ints, huge, L"L"), huge.size());
    ASSERT_FALSE(ints.empty());
    EXPECT_EQ(ints[0], 1u);
}

// The list readers as first written: every entry searched for on its own, from
// the start of the list, with the count bounded as the readers bound it.
template <typename Entry, typename ReadEntry>
std::vector<Entry> ReadEntryByEntry(const std::wstring& text, ReadEntry readEntry) {
    // The inner text comes from GetTagString without regard to case, and the count from the
    // case-exact GetTagInt; a count of zero or less gives no entries.
    const std::wstring inner = GetTagString(text, L"L");
    const int64_t num = GetTagInt(inner, L"NUM");
    // For the 'huge count' case the inner text is 48 characters long, so 48 entries are read: ID0
    // as 5, ID7 as 7 and the rest padded.
    const size_t count = num <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(num), inner.size());
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i)
        entries.push_back(readEntry(inner, L"ID" + std::to_wstring(i)));
    return entries;
}

TEST(TagCodecTest, ListReadersMatchEntryByEntryReading) {
    struct Case {
        const char* name;
        std::wstring text;
    };
    // 300 opening tags with no closing ones, followed by 500 '<', leave every entry unclosed, so
    // both readings must give 300 padded entries.
    std::wstring unclosed = L"<L><NUM>300</NUM>";
    for (int i = 0; i < 300; ++i)
        unclosed += L"<ID" + std::to_wstring(i) + L">" + std::to_wstring(i);
    unclosed += std::wstring(500, L'<') + L"</L>";
    const Case cases[] = {
        {"written list", TagIntArray(L"L", {1, 2, 3})},
        {"entries out of order", L"<L><NUM>3</NUM><ID2>c</ID2><ID0>a</ID0><ID1>b</ID1></L>"},
        {"closing before opening", L"<L><NUM>2</NUM></ID0><ID0>a</ID0></ID1>x<ID1>b</L>"},
        {"closing only after a later opening", L"<L><NUM>2</NUM><ID0>a<ID1>b</ID0></ID1></L>"},
        {"nested same entry", L"<L><NUM>1</NUM><ID0>a<ID0>b</ID0></ID0></L>"},
        {"leading zeros and lookalikes",
         L"<L><NUM>2</NUM><ID00>z</ID00><ID0>a</ID0><ID1x>q</ID1><ID1>b</ID1></L>"},
        {"letter case of entries", L"<L><NUM>3</NUM><id0>a</id0><Id1>b</iD1><ID2>c</id2></L>"},
        {"entries past the count", L"<L><NUM>1</NUM><ID0>a</ID0><ID1>b</ID1></L>"},
        {"huge count", L"<L><NUM>99999999999</NUM><ID0> 5 </ID0><ID7>7</ID7></L>"},
        {"ten and more", TagStringArray(L"L", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i",
                                               L"j", L"k", L"l"})},
        {"closing without bracket", L"<L><NUM>2</NUM><ID0>a</ID0<ID1>b</ID1></ID0></L>"},
        {"digits run long",
         L"<L><NUM>2</NUM><ID1000000000000000000000>x</ID1000000000000000000000><ID1>b</ID1></L>"},
        {"every entry unclosed", unclosed},
        {"empty", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> ints;
        // Both the int and the string reader are compared with the model on each case, since they
        // differ in how entry names match case.
        GetTagIntArray(ints, c.text, L"L");
        EXPECT_EQ(ints, (ReadEntryByEntry<uint32_t>(
                            c.text, [](std::wstring_view inner, std::wstring_view tag) {
                                return static_cast<uint32_t>(GetTagInt(inner, tag));
                            })));
        std::vector<std::wstring> strings;
        GetTagStringArray(strings, c.text, L"L");
        EXPECT_EQ(strings, (ReadEntryByEntry<std::wstring>(
                               c.text, [](std::wstring_view inner, std::wstring_view tag) {
                                   return GetTagString(inner, tag);
                               })));
    }
}

TEST(TagCodecTest, LongListRoundTrip) {
    std::vector<std::wstring> values;
    std::vector<uint32_t> numbers;
    for (uint32_t i = 0; i < 5000; ++i) {
        values.push_back(L"http://www.example-shop.tld/p" + std::to_wstring(i));
        numbers.push_back(i * 7);
    }
    std::vector<std::wstring> backValues;
    std::vector<uint32_t> backNumbers;
    // The list is wrapped in other text and read under a lower-case name, so the outer element is
    // found without regard to case, even with 5000 entries.
    GetTagStringArray(backValues, L"x" + TagStringArray(L"HPNA", values) + L"y", L"hpna");
    GetTagIntArray(backNumbers, TagIntArray(L"LOU", numbers), L"LOU");
    EXPECT_EQ(backValues, values);
    EXPECT_EQ(backNumbers, numbers);
}

}  // namespace
