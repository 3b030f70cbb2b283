#include "html/source_positions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "html/html_scan.h"
#include "html/marked_blocks.h"
#include "html/text_stretches.h"
#include "platform/unicode.h"

namespace {

// A page normalised and cut as the link scan does, and the text as written
// behind a stretch of the copy.
TEST(SourcePositionsTest, ReadGivesTheTextAsWritten) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring from;  // the copy's stretch runs from the first of these
        std::wstring to;    // to the last of these
        std::wstring expected;
    };
    const Case cases[] = {
        {"nothing shortened", L"<a href=\"x y\">", L"x", L"\">", L"x y"},
        {"runs shortened", L"\"a     b\n\n c\"", L"a", L"\"", L"a     b\n\n c"},
        {"CR LF read as one blank", L"\"a\r\n\r\nb\"", L"a", L"\"", L"a\r\n\r\nb"},
        {"blanks around = dropped in the copy", L"\"x = y\"", L"x", L"\"", L"x = y"},
        {"a removed comment stays out, its blanks stay in", L"\"a   <!--c-->   b\"", L"a", L"\"",
         L"a      b"},
        {"comments and scripts both out", L"'p<!--x--> <script>s</script>q'", L"p", L"'", L"p q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring copy = c.page;
        CSourcePositions positions;
        NormalizeHtmlText(copy, &positions);
        std::wstring lower = ToLowerCopy(copy);
        RemoveMarkedBlocks(copy, lower, L"<!--", L"-->", nullptr, &positions);
        RemoveMarkedBlocks(copy, lower, L"<script", L"</script>", nullptr, &positions);
        const size_t from = copy.find(c.from);
        const size_t to = copy.rfind(c.to);
        ASSERT_NE(from, std::wstring::npos);
        ASSERT_NE(to, std::wstring::npos);
        EXPECT_EQ(positions.Read(c.page, from, to), c.expected);
        // Every character of the copy that is no blank stands where it stood.
        for (size_t i = 0; i < copy.size(); ++i) {
            if (copy[i] != L' ') {
                EXPECT_EQ(c.page[positions.SourceOf(i)], copy[i]) << i;
            }
        }
    }
}

// A copy whose first character stood after dropped blanks: every place of the
// text before it leads to the copy's start.
TEST(SourcePositionsTest, PlacesBeforeTheFirstKeptCharacterLeadToTheStart) {
    for (const std::wstring page : {L" = <a>", L"  =x", L"\t=\t<a href=x>"}) {
        SCOPED_TRACE(WideToUtf8(page));
        for (size_t spacing : {size_t{0}, size_t{3}}) {
            std::wstring copy = page;
            CSourcePositions positions(spacing);
            NormalizeHtmlText(copy, &positions);
            positions.SetTexts(copy, page, nullptr);
            const size_t first = positions.SourceOf(0);
            ASSERT_GT(first, 0u);
            for (size_t i = 0; i <= first; ++i)
                EXPECT_EQ(positions.ScanOf(i), 0u) << i;
            EXPECT_EQ(positions.ScanOf(first + 1), 1u);
        }
    }
}

// Markers that cannot be removed in one pass are removed block by block; the
// positions follow either way, and a cut of the copy's front too.
TEST(SourcePositionsTest, FollowRepeatedRemovalAndCut) {
    const std::wstring page = L"  xx aaxa   bxx  c  d";
    std::wstring copy = page;
    CSourcePositions positions;
    NormalizeHtmlText(copy, &positions);
    std::wstring lower = copy;
    // "x" closes and "xa" opens: a closing marker inside the opening one.
    RemoveMarkedBlocks(copy, lower, L"xa", L"x", nullptr, &positions);
    positions.Cut(1);
    copy.erase(0, 1);
    for (size_t i = 0; i < copy.size(); ++i) {
        if (copy[i] != L' ') {
            EXPECT_EQ(page[positions.SourceOf(i)], copy[i]) << i;
        }
    }
    EXPECT_EQ(positions.Read(page, copy.find(L'c'), copy.size()), L"c  d");
}

// A page masked where it is no markup, then normalised: values read back
// through the masks, long blank runs cut when asked, and every character of
// the page outside the masks found again in the copy.
TEST(SourcePositionsTest, ReadThroughMasks) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring stretch;  // the one stretch masked
        std::wstring from;     // the copy's stretch runs from the first of these
        std::wstring to;       // to the last of these
        size_t longestRun;
        std::wstring expected;
    };
    const Case cases[] = {
        {"value after a masked comment", L"<!--  c  --><a href=\"x   y\">", L"<!--  c  -->", L"x",
         L"\"", std::wstring::npos, L"x   y"},
        {"mask inside the stretch read", L"\"a  <!--c-->  b\"", L"<!--c-->", L"a", L"\"",
         std::wstring::npos, L"a  \uFFFD  b"},
        {"long run cut", L"\"a" + std::wstring(40, L' ') + L"\n b\"", L"", L"a", L"\"", 5,
         L"a     \n b"},
        {"short runs kept", L"<p>t</p>\"a  b   c\"", L"t", L"a", L"\"", 3, L"a  b   c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CTagWalker::CStretch> stretches;
        if (!c.stretch.empty()) {
            const size_t at = c.page.find(c.stretch);
            stretches.push_back({at, at + c.stretch.size()});
        }
        const CPageMasks masks(c.page, stretches);
        std::wstring copy = MaskStretches(c.page, stretches);
        CSourcePositions positions;
        NormalizeHtmlText(copy, &positions);
        const size_t from = copy.find(c.from);
        const size_t to = copy.rfind(c.to);
        ASSERT_NE(from, std::wstring::npos);
        ASSERT_NE(to, std::wstring::npos);
        EXPECT_EQ(positions.Read(c.page, from, to, &masks, c.longestRun), c.expected);
        for (size_t i = 0; i < c.page.size(); ++i) {
            const bool isMasked =
                !stretches.empty() && i >= stretches[0].begin && i < stretches[0].end;
            if (isMasked || c.page[i] == L' ' || c.page[i] == L'\n')
                continue;
            EXPECT_EQ(copy[positions.ScanOf(masks.MaskedOf(i))], c.page[i]) << i;
        }
    }
}

// Positions that keep a mark only every few characters find every place again
// as the full list does, on pages of runs of every kind beside "=", "<" and ">".
TEST(SourcePositionsTest, SpacedMarksWalkToTheSamePlaces) {
    // Runs of hundreds of blanks leave more than one in the copy.
    const std::wstring longBlanks(700, L' ');
    const std::wstring longTabs(1500, L'\t');
    const std::wstring_view units[] = {L" ", L"\t", L"\n", L"\r",     L"\r\n",    L"a",
                                       L"=", L"<",  L">",  L"\uFFFD", longBlanks, longTabs};
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::wstring page;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            page += units[random() % std::size(units)];
        std::wstring exactCopy = page;
        CSourcePositions exact;
        NormalizeHtmlText(exactCopy, &exact);
        std::wstring copy = page;
        CSourcePositions spaced(1 + round % 5);
        NormalizeHtmlText(copy, &spaced);
        spaced.SetTexts(copy, page, nullptr);
        ASSERT_EQ(copy, exactCopy);
        for (size_t i = 0; i <= copy.size(); ++i)
            EXPECT_EQ(spaced.SourceOf(i), exact.SourceOf(i)) << i;
        for (size_t i = 0; i <= page.size(); ++i)
            EXPECT_EQ(spaced.ScanOf(i), exact.ScanOf(i)) << i;
        for (size_t from = 0; from < copy.size(); ++from) {
            for (size_t to = from; to <= copy.size(); to += 1 + to % 7)
                EXPECT_EQ(spaced.Read(page, from, to), exact.Read(page, from, to)) << from << to;
        }
    }
}

}  // namespace
