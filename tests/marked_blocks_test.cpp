/*
 * Tests RemoveMarkedBlocks, which takes out stretches from an opening to a closing marker with
 * case ignored, and also every other occurrence of each removed stretch. Fixed cases pin down the
 * edge cases. Random texts and adversarial pages are then compared with RemoveBlocksPlainly, a
 * slow reference that rescans from the start after each removal. Large pages check that the fast
 * removal finishes and shrinks the text, and a stop flag checks that it can end early. Both
 * overloads are run: the one that takes only the text, and the one that keeps a lower-case twin in
 * step with it.
 */
#include "html/marked_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/unicode.h"

namespace {

struct BlockCase {
    const char* name;
    std::wstring text;
    std::wstring open;
    std::wstring close;
    std::wstring expected;
};

TEST(LinkExtractMarkedBlocksTest, RemoveMarkedBlocks) {
    const BlockCase cases[] = {
        {"one comment", L"a<!-- x -->b", L"<!--", L"-->", L"ab"},
        {"markers without regard to case", L"a<SCRIPT src=x>y</Script>b", L"<script", L"</script>",
         L"ab"},
        {"unclosed block and the rest stay", L"a<!--x-->b<!--y", L"<!--", L"-->", L"ab<!--y"},
        {"closing marker before the opening one stays", L"-->a<!--b-->", L"<!--", L"-->", L"-->a"},
        {"closing marker may overlap the opening one", L"a<!-->b", L"<!--", L"-->", L"ab"},
        {"nested comment: first closing marker ends it", L"<!-- a <!-- b --> c -->", L"<!--",
         L"-->", L" c -->"},
        // Every occurrence of a removed stretch goes at once, also one inside a later block.
        {"earlier stretch removed inside a later block", L"<!--a--> <!--b <!--a--> c-->", L"<!--",
         L"-->", L" "},
        {"earlier script removed inside a later script",
         L"<script>a</script><script>w('<script>a</script>')</script>x", L"<script", L"</script>",
         L"x"},
        {"equal stretches differing in case", L"<!--A-->x<!--a-->", L"<!--", L"-->", L"x"},
        {"removal joins a new opening marker", L"<!<!--x-->--y-->z", L"<!--", L"-->", L"z"},
        // <!--a--> is put together only when <!--z--> goes, after <!--a--> went: it
        // stays, and <!--y<!--a--> goes whole as the first block later.
        {"copy made by a later removal stays inside its block",
         L"<!--a--><!--z--> <!--y<!--a-<!--z-->->", L"<!--", L"-->", L" "},
        {"a place joined twice dates from the later join",
         L"<!--ab--><!----><!--<!--<!----><!--ab-->-->", L"<!--", L"-->", L""},
        {"empty marker changes nothing", L"a<b>c", L"", L">", L"a<b>c"},
    };
    // Each case runs twice: once on the text alone, and once with a lower-case copy passed along,
    // which must come back equal to the lower-cased result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = c.text;
        EXPECT_TRUE(RemoveMarkedBlocks(text, c.open, c.close));
        EXPECT_EQ(text, c.expected);
        std::wstring twin = c.text;
        std::wstring lower = ToLowerCopy(twin);
        EXPECT_TRUE(RemoveMarkedBlocks(twin, lower, c.open, c.close));
        EXPECT_EQ(twin, c.expected);
        EXPECT_EQ(lower, ToLowerCopy(c.expected));
    }
}

// The plain, slow removal: find the first block, remove every occurrence
// of its text without regard to case, start again from the beginning.
std::wstring RemoveBlocksPlainly(std::wstring text, const std::wstring& openMarker,
                                 const std::wstring& closeMarker) {
    // The search runs on lower-cased text, so the markers are lowered too; "<SCRIPT" then still
    // matches "<script".
    const std::wstring open = ToLowerCopy(openMarker);
    const std::wstring close = ToLowerCopy(closeMarker);
    for (;;) {
        const std::wstring lower = ToLowerCopy(text);
        const size_t start = lower.find(open);
        if (start == std::wstring::npos) return text;
        // The close is searched from the opener's start, so the two may overlap: in "a<!-->b" the
        // open is found at 1 and the close at 3, the stretch is 3+3-1=5 characters, "<!-->", and
        // "ab" remains.
        const size_t closeAt = lower.find(close, start);
        if (closeAt == std::wstring::npos) return text;
        const std::wstring stretch = lower.substr(start, closeAt + close.size() - start);
        std::wstring kept;
        size_t pos = 0;
        // Hits are found left to right without overlap in the lowered text and cut from the
        // original at the same positions. This relies on lowering keeping every character where it
        // was.
        for (size_t hit = lower.find(stretch); hit != std::wstring::npos;
             hit = lower.find(stretch, pos)) {
            kept += text.substr(pos, hit - pos);
            pos = hit + stretch.size();
        }
        // Everything is rescanned after each block, because a removal can join a new opening
        // marker or bring together a new copy; this is slow but simple enough to trust as the
        // expectation.
        text = kept + text.substr(pos);
    }
}

TEST(LinkExtractMarkedBlocksTest, RemoveMarkedBlocksMatchesRepeatedRemoval) {
    const std::wstring pieces[] = {
        L"<!--",     L"-->", L"<",       L"!",       L"-",         L">", L"a",
        L"A",        L" ",   L"<script", L"<SCRIPT", L"</script>", L"/", L"cript",
        L"<!--a-->", L"b",   L"ab",      L"ba",      L"</SCRIPT>", L"c", L"bc"};
    // Beside the markers in use, pairs whose markers overlap in other ways.
    const std::pair<std::wstring, std::wstring> markers[] = {
        {L"<!--", L"-->"}, {L"<script", L"</script>"},
        {L"ab", L"ba"},    {L"a", L"a"},
        {L"aa", L"a"},     {L"ab", L"bc"},
        {L"aab", L"bb"},
    };
    // A fixed seed, so that a failing text comes back on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pieceCount(0, 24);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 20000; ++round) {
        std::wstring text;
        for (size_t n = pieceCount(random); n > 0; --n) {
            // Copies of earlier text make blocks that recur inside later ones.
            if (text.size() > 4 && random() % 4 == 0) {
                const size_t from = random() % text.size();
                text += text.substr(from, 1 + random() % (text.size() - from));
            } else {
                text += pieces[pick(random)];
            }
        }
        for (const auto& [open, close] : markers) {
            std::wstring fast = text;
            RemoveMarkedBlocks(fast, open, close);
            const std::wstring expected = RemoveBlocksPlainly(text, open, close);
            // The test stops at the first mismatch and reports that text and its marker pair
            // alone, instead of thousands of follow-on failures.
            if (fast != expected) {
                ADD_FAILURE() << "text \"" << WideToUtf8(text) << "\" markers " << WideToUtf8(open)
                              << " " << WideToUtf8(close) << ": got \"" << WideToUtf8(fast)
                              << "\", expected \"" << WideToUtf8(expected) << "\"";
                return;
            }
        }
    }
}

// Pages built to defeat a removal that works block by block.
struct AdversaryCase {
    const char* name;
    // Called with 0 to count-1; the i-th result is appended in that order.
    std::function<std::wstring(int i)> unit;  // the i-th repetition
    std::wstring open;
    std::wstring close;
};

const std::vector<AdversaryCase>& Adversaries() {
    static const std::vector<AdversaryCase> cases = {
        {"commented-out copies of every comment",
         [](int i) {
             const std::wstring k = std::to_wstring(i);
             return L"<!-- nav " + k + L" --> text <!-- old <!-- nav " + k + L" --> x" + k + L" ";
         },
         L"<!--", L"-->"},
        {"scripts writing copies of earlier scripts",
         [](int i) {
             const std::wstring k = std::to_wstring(i);
             return L"<script>v" + k + L"()</script><p>" + k + L"<script>w('<script>v" + k +
                    L"()</script>')</script>";
         },
         L"<script", L"</script>"},
        {"removals joining new markers",
         [](int i) { return L"a<!<!--x" + std::to_wstring(i) + L"-->-- z --> -<!---->-> "; },
         L"<!--", L"-->"},
        {"copies put together by later removals",
         [](int i) {
             // i % 50 makes every stretch recur once in 50 units, so one removal finds many copies
             // further on.
             const std::wstring k = std::to_wstring(i % 50);
             return L"<!--a" + k + L"--><!--z" + k + L"--> <!--y<!--a" + k + L"-<!--z" + k +
                    L"-->-> ";
         },
         L"<!--", L"-->"},
        // One comment stays open while copies of an old one keep closing it;
        // two old blocks end in the open comment's text and those copies.
        {"copies closing one open comment again and again",
         [](int i) {
             // Only unit 0 builds the long open comment with its two old blocks; every later unit
             // is another "<!--a-->" copy.
             const std::wstring w(20000, L'w');
             if (i > 0) return std::wstring(L"<!--a-->");
             return L"<!--X" + w + L"<!--a--><!--a--><!--z--><!--Y" + w + L"<!--a-<!--z-->-><!--" +
                    w;
         },
         L"<!--", L"-->"},
        {"openers piling up",
         [](int i) { return L"<!--<!-- c" + std::to_wstring(i % 7) + L" --> "; }, L"<!--", L"-->"},
    };
    return cases;
}

std::wstring Repeat(const AdversaryCase& c, int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += c.unit(i);
    return text;
}

TEST(LinkExtractMarkedBlocksTest, AdversarialPagesMatchRepeatedRemoval) {
    for (const auto& c : Adversaries()) {
        SCOPED_TRACE(c.name);
        // 300 units keeps the quadratic reference fast enough to compare with.
        const std::wstring text = Repeat(c, 300);
        std::wstring fast = text;
        EXPECT_TRUE(RemoveMarkedBlocks(fast, c.open, c.close));
        EXPECT_EQ(fast, RemoveBlocksPlainly(text, c.open, c.close));
    }
}

// The same pages at a size where a pass per block would take seconds.
TEST(LinkExtractMarkedBlocksTest, LargeAdversarialPages) {
    for (const auto& c : Adversaries()) {
        SCOPED_TRACE(c.name);
        // At 20000 units there is no reference, only the check that the removal ends and takes
        // something out.
        std::wstring text = Repeat(c, 20000);
        const size_t size = text.size();
        EXPECT_TRUE(RemoveMarkedBlocks(text, c.open, c.close));
        EXPECT_LT(text.size(), size);
    }
}

TEST(LinkExtractMarkedBlocksTest, StopFlag) {
    std::wstring page;
    for (int i = 0; i < 50000; ++i) page += L"<!-- c" + std::to_wstring(i) + L" -->x";
    struct Case {
        const char* name;
        bool raised;
        bool expected;
    };
    const Case cases[] = {
        {"raised: the removal ends early", true, false},
        {"clear: the removal runs through", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set before the call, so the raised case has to stop at its first check and
        // return false; the text is not checked then.
        const std::atomic<bool> abort{c.raised};
        std::wstring text = page;
        EXPECT_EQ(RemoveMarkedBlocks(text, L"<!--", L"-->", &abort), c.expected);
        if (c.expected) {
            // Each comment's number is unique, so no stretch recurs; all 50000 go, leaving one x
            // each.
            EXPECT_EQ(text, std::wstring(50000, L'x'));
        }
    }
}

}  // namespace
