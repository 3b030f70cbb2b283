#include "html/word_segments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A word cut as the resolver cuts it: the clean text is the word less line
// breaks and tabs, as no references are decoded here.
CWordSegments Cut(const std::wstring& word, bool backslashIsSeparator, std::wstring& clean) {
    clean.clear();
    for (const wchar_t c : word) {
        if (c != L'\t' && c != L'\r' && c != L'\n')
            clean += c;
    }
    CWordSegments cut(backslashIsSeparator);
    cut.Read(word, false, 0, word.size(), clean);
    return cut;
}

// One letter a segment: "k" a segment that stays, "m" one a later ".." removes,
// "d" a ".", "p" a ".."; "|" where a zone ends at "?" or "#". The walk moves one
// segment at a time: past the separator that ends the current one.
std::string Shapes(CWordSegments& cut, size_t count) {
    std::string shapes;
    size_t zoneEnd = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            cut.Seek(cut.CurrentRawEnd() + 1);
        if (i > 0 && i == zoneEnd)
            shapes += '|';
        zoneEnd = cut.CurrentZone().endSegment;
        const CWordSegments::Segment s = cut.At(i);
        using Kind = CWordSegments::Kind;
        shapes += s.kind == Kind::kDot      ? 'd'
                  : s.kind == Kind::kDotDot ? 'p'
                  : s.isMatched             ? 'm'
                                            : 'k';
    }
    return shapes;
}

struct Case {
    const char* name;
    std::wstring word;
    bool backslashIsSeparator;
    size_t segments;
    std::string shapes;
    std::string pops;   // UnmatchedPops at each segment, one digit each
    std::wstring kept;  // the segments that stay after the first, joined by "/"
};

TEST(WordSegmentsTest, MatchesEveryParentStepWithTheSegmentItRemoves) {
    const Case cases[] = {
        {"pairs in a row", L"a/b/../c/..", true, 5, "kmpmp", "00101", L""},
        {"zones each matched alone", L"a/b/..?x/../y", true, 6, "kmp|mpk", "001010", L""},
        {"parent steps above the start", L"../a/../..", true, 4, "pmpp", "2121", L""},
        {"dot and empty segments", L"./a//b/./..", true, 6, "dkkmdp", "000011", L"a/"},
        {"nested pairs", L"k/a/b/../../c", true, 6, "kmmppk", "001210", L"c"},
        {"backslash a separator", L"a\\b/..", true, 3, "kmp", "001", L""},
        {"backslash inside a segment", L"a\\b/..", false, 2, "mp", "01", L""},
        {"line breaks dropped from a step", L"a/.\r./b", true, 3, "mpk", "010", L"b"},
        {"only what follows counts", L"x/y/z", true, 3, "kkk", "000", L"y/z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring clean;
        CWordSegments cut = Cut(c.word, c.backslashIsSeparator, clean);
        EXPECT_EQ(Shapes(cut, c.segments), c.shapes);

        // The walk lands on each segment at its first character, and tells
        // where it lies in the word, line breaks included.
        CWordSegments walk = Cut(c.word, c.backslashIsSeparator, clean);
        std::string pops;
        size_t rawStart = 0;
        for (size_t i = 0; i < c.segments; ++i) {
            ASSERT_TRUE(walk.Seek(rawStart));
            ASSERT_EQ(walk.Current(), i);
            pops += static_cast<char>('0' + walk.UnmatchedPops());
            size_t rawEnd = rawStart;
            while (rawEnd < c.word.size() && !walk.IsSeparator(c.word[rawEnd]) &&
                   c.word[rawEnd] != L'?' && c.word[rawEnd] != L'#')
                ++rawEnd;
            EXPECT_EQ(walk.CurrentRawStart(), rawStart);
            EXPECT_EQ(walk.CurrentRawEnd(), rawEnd);
            rawStart = rawEnd + 1;
        }
        EXPECT_EQ(pops, c.pops);

        CWordSegments first = Cut(c.word, c.backslashIsSeparator, clean);
        first.Seek(0);
        std::wstring kept;
        uint64_t keptLength = 0;
        for (size_t i = first.NextKept(1); i != std::wstring_view::npos;
             i = first.NextKept(i + 1)) {
            const CWordSegments::Segment s = first.At(i);
            kept += (i == first.NextKept(1) ? L"" : L"/") +
                    clean.substr(s.cleanStart, s.cleanEnd - s.cleanStart);
            keptLength += 1 + s.cleanEnd - s.cleanStart;
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(first.KeptLength(1), keptLength);
    }
}

TEST(WordSegmentsTest, KeptLengthCountsEscapedBlanksAndSurrogatePairs) {
    std::wstring clean;
    CWordSegments cut = Cut(L"x/a b/\U0001F600", true, clean);
    cut.Seek(0);
    // "/a%20b" and "/" with a character of two UTF-16 units.
    EXPECT_EQ(cut.KeptLength(1), 6u + 3u);
    EXPECT_EQ(EscapedUrlLength(L"a b\U0001F600"), 7u);
}

// Past 65,536 characters a segment's end is found through the block it lies
// in: segments in and across blocks, read in order, backwards and by jumps.
TEST(WordSegmentsTest, PositionsHoldAcrossBlocksOfTheCleanText) {
    std::wstring word;
    for (int i = 0; i < 30000; ++i)
        word += L"ab/";
    word += std::wstring(140000, L'x') + L"/../" + std::wstring(2000, L'y') + L"/z";
    std::wstring clean;
    CWordSegments cut = Cut(word, true, clean);
    std::vector<std::pair<size_t, size_t>> expected;
    for (size_t start = 0;;) {
        const size_t end = std::min(word.find(L'/', start), word.size());
        expected.emplace_back(start, end);
        if (end == word.size())
            break;
        start = end + 1;
    }
    ASSERT_EQ(expected.size(), 30004u);
    const auto check = [&](size_t i) {
        const CWordSegments::Segment s = cut.At(i);
        EXPECT_EQ(s.cleanStart, expected[i].first) << i;
        EXPECT_EQ(s.cleanEnd, expected[i].second) << i;
    };
    for (size_t i = 0; i < expected.size(); ++i)
        check(i);
    for (size_t i = expected.size(); i-- > 0;)
        check(i);
    for (const size_t i : {30003u, 5u, 30001u, 0u, 21845u, 30002u, 21846u, 1u})
        check(i);
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(cut.Seek(expected[i].first));
        ASSERT_EQ(cut.Current(), i);
        EXPECT_EQ(cut.CurrentRawEnd(), expected[i].second);
    }
    // The "x" segment is removed; the kept lengths of the "ab" segments pass
    // what is counted and stop there, and the segments that stay are still found.
    const CWordSegments::Segment x = cut.At(30000);
    EXPECT_TRUE(x.isMatched);
    CWordSegments first = Cut(word, true, clean);
    first.Seek(0);
    EXPECT_EQ(first.KeptLength(29990), 10u * 3 + 2001 + 2);
    EXPECT_GE(first.KeptLength(0), 65535u);
    EXPECT_EQ(first.NextKept(0), 0u);
    EXPECT_EQ(first.NextKept(29999), 29999u);
    EXPECT_EQ(first.NextKept(30000), 30002u);
    EXPECT_EQ(first.NextKept(30003), 30003u);
    EXPECT_EQ(first.NextKept(30004), std::wstring_view::npos);
}

}  // namespace
