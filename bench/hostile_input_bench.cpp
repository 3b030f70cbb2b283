// Times the readers on crafted inputs that once made them quadratic: a style
// sheet of "url(" runs, an HTML page of "<ahref=" runs, a result-file line
// of list entries without closing elements and result files of line feeds;
// page bodies in many encodings and encoding declarations, decoded as the
// fetch slot decodes them; raw text, comments and CDATA that never end; and,
// for comparison, link extraction from an ordinary page. Prints one line
// per input and size, with the most heap the reader took above what held the
// input before it.

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "bench/heap_peak.h"
#include "core/app_state.h"
#include "core/result_file.h"
#include "core/tag_codec.h"
#include "html/anchor_targets.h"
#include "html/link_scan.h"
#include "html/page_facts.h"
#include "html/page_encoding.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

// Repeats the unit until the text holds about size characters, then appends the tail.
std::wstring Repeat(const std::wstring& unit, size_t size, const std::wstring& tail) {
    std::wstring text;
    text.reserve(size + tail.size());
    while (text.size() + unit.size() <= size)
        text += unit;
    return text + tail;
}

// What one reading of an input took: seconds, and the peak of the heap above
// what was in use when it began, beside the size of the text it read.
struct CRun {
    double seconds;
    size_t peakBytes;
    size_t textBytes;
};

// Measures from its making to Stop.
class CMeasure {
public:
    explicit CMeasure(size_t textBytes) : m_textBytes(textBytes) { ResetHeapPeak(); }
    CRun Stop() const { return {m_watch.Seconds(), HeapPeakBytes() - m_base, m_textBytes}; }

private:
    size_t m_textBytes;
    size_t m_base = HeapBytesInUse();
    CStopwatch m_watch;
};

// The readers a crawl runs on one page: a style sheet's links, or an HTML
// page's links, facts and head url() values. Returns the links.
std::vector<std::wstring> ReadPage(const std::wstring& page, bool isStyleSheet,
                                   const std::wstring& uri) {
    static const std::atomic<bool> kNoStop{false};
    const CLinkScanOptions options{kNoStop, g_appState.m_project.m_blacklist};
    std::vector<std::wstring> links;
    if (isStyleSheet) {
        ExtractCssLinks(page, uri, options, links);
        return links;
    }
    const CHtmlLinkFacts linkFacts = ExtractHtmlLinks(page, uri, options, links);
    CPageFacts facts;
    ReadPageFacts(page, kNoStop, facts);
    ExtractHeadUrls(page, linkFacts.linkBase.empty() ? uri : linkFacts.linkBase, options, links);
    return links;
}

// What the readers take on the page read as a style sheet or as HTML, at the
// given address or at one on a web site.
CRun TimePage(const std::wstring& page, bool isStyleSheet, const wchar_t* uri = nullptr) {
    const std::wstring address = uri != nullptr ? uri
                                 : isStyleSheet ? L"http://www.example.com/css/site.css"
                                                : L"http://www.example.com/dir/page.html";
    const CMeasure measure(page.size() * sizeof(wchar_t));
    ReadPage(page, isStyleSheet, address);
    return measure.Stop();
}

CRun TimeCss(size_t size) {
    return TimePage(Repeat(L"url(", size, L"&)"), true);
}

CRun TimeHtml(size_t size) {
    return TimePage(Repeat(L"<ahref=", size, L"&>"), false);
}

// Every value ends in a ".." that removes the one long segment before it.
CRun TimeParentSteps(size_t size) {
    return TimePage(Repeat(L"url(", size, L"/..)"), true);
}

// The same with "file:" before every value, or a scheme of no known kind and a "/".
CRun TimeFileSteps(size_t size) {
    return TimePage(Repeat(L"url(file:", size, L"/..)"), true);
}
CRun TimeSchemeSteps(size_t size) {
    return TimePage(Repeat(L"url(foo:/", size, L"/..)"), true);
}

// Every value keeps only what follows its "..": an empty segment, or one holding a colon.
CRun TimeSeparatorKept(size_t size) {
    return TimePage(Repeat(L"url(", size, L"/..//x)"), true);
}
CRun TimeColonKept(size_t size) {
    return TimePage(Repeat(L"url(", size, L"/../a:b)"), true);
}

// "<ahref=" runs ending in a parent step on a page read from a file.
CRun TimeFilePage(size_t size) {
    return TimePage(Repeat(L"<ahref=", size, L"/..>"), false, L"file:///home/user/site/page.html");
}

// Four segments every ten characters: 1.6 million segments in one word at 4 MB.
CRun TimeDotSegments(size_t size) {
    return TimePage(Repeat(L"url(./././", size, L"/..)"), true);
}

// Values of a scheme that names no path, mostly white space that resolving
// keeps: 256 runs whatever the size, so every value is read to the end.
CRun TimeOpaqueFill(size_t size) {
    return TimePage(Repeat(L"url(tel:" + std::wstring(size / 256, L'\f'), size, L")"), true);
}

// A thousand "url(" and then one run of "/" to the size: a single word of a
// segment a character, which every value shares.
CRun TimeSlashRun(size_t size) {
    return TimePage(Repeat(L"url(", 4000, L"") + std::wstring(size - 4000, L'/') + L")", true);
}

// "url(/" repeated: a value at every fifth character, each an absolute path of
// all the segments after it.
CRun TimeRootUrls(size_t size) {
    return TimePage(Repeat(L"url(/", size, L")"), true);
}

// Blocks of 500 "url(" closed by one ")": every value runs to its block's end,
// up to 2,000 characters, short enough to be read and resolved.
CRun TimeUrlBlocks(size_t size) {
    return TimePage(Repeat(Repeat(L"url(", 2000, L")"), size, L""), true);
}

// "<ax=\">\"href=" repeated: every quoted value holds a ">", so every tag runs
// to the one ">" at the end.
CRun TimeQuotedGt(size_t size) {
    return TimePage(Repeat(L"<ax=\">\"href=", size, L"q>"), false);
}

// "<ax=\"y\"" repeated, then ">": one tag of many quoted values, none holding
// a ">", the only one at the end.
CRun TimeQuotedValues(size_t size) {
    return TimePage(Repeat(L"<ax=\"y\"", size, L">"), false);
}

// Quoted values, in a head and a body, each holding long runs of blanks, tabs
// and line breaks beside comments: every value is read back from the page as
// written across many shortened runs.
CRun TimeBlankRunValues(size_t size) {
    std::wstring runs;
    for (int i = 0; i < 40; ++i)
        runs += i % 2 == 0 ? L"  \n\t  " : L"\r\n   ";
    const std::wstring unit = L"<link href=\"l" + runs + L"m\"><!-- c --><a href=\"a" + runs +
                              L"b\">x</a><p style=\"background:url('u" + runs + L"v')\">";
    return TimePage(L"<html><head><style>x{y:url(\"h" + runs + L"\")}</style>" +
                        Repeat(unit, size, L"</head></html>"),
                    false);
}

// Indented lines, as generated documentation is written: every line begins
// with a run of blanks the normalisation shortens.
CRun TimeIndentedLines(size_t size) {
    return TimePage(Repeat(L"\n                <li><a class=\"ref\" href=\"/doc/x.html\">x</a></li>",
                           size, L""),
                    false);
}

// Words two blanks apart: a shortened run every three characters.
CRun TimeDoubleBlanks(size_t size) {
    return TimePage(Repeat(L"a  ", size, L""), false);
}

// Quoted values filled with blanks, 16,384 each: the runs shrink in the scan
// copy and are read back from the page as written.
CRun TimeBlankFilledValues(size_t size) {
    const std::wstring unit = L"<a href=\"a" + std::wstring(size_t{1} << 14, L' ') + L"b\">x</a>";
    return TimePage(Repeat(unit, size, L""), false);
}

// One canonical link whose value is a run of blanks the size of the page.
CRun TimeBlankCanonical(size_t size) {
    return TimePage(L"<html><head><link rel=canonical href=\"/c" + std::wstring(size, L' ') +
                        L"x\"></head></html>",
                    false);
}

// Scripts between links: the script-blind and script-seeing scans both run.
CRun TimeScriptedPage(size_t size) {
    return TimePage(Repeat(L"<script src=\"/s.js\">var a = '<a href=\"/no\">';</script>\n"
                           L"<p><a href=\"/yes\">y</a> <img src=\"/i.png\"></p>\n",
                           size, L""),
                    false);
}

// A head that never ends and has no title: META tags of many attributes in
// every quoting, their values full of references, each read and decoded.
CRun TimeMetaAttributeRuns(size_t size) {
    return TimePage(Repeat(L"<meta name=\"description\" content=\"a &amp; b &mdash; &#8212; c\" "
                           L"data-a='&lt;x&gt;' data-b=y&quot; DATA-C=\"&copy\" data-d>",
                           size, L""),
                    false);
}

// A body of elements with many attributes and references and no title
// anywhere: the page is walked to its end looking for one.
CRun TimeUntitledTagRuns(size_t size) {
    return TimePage(L"<html lang=en><body>" +
                        Repeat(L"<div a=1 b='&amp;' c=\"&#8212;\" d e=&lt;f>&mdash;</div>", size,
                               L"</body></html>"),
                    false);
}

// "<scriptx " repeated, then ">": every "<script" begins a tag of another
// name that runs to the one ">" at the end.
CRun TimeScriptPrefixRuns(size_t size) {
    return TimePage(Repeat(L"<scriptx ", size, L">"), false);
}

// "<link " repeated, then "href=x>": every "<link" begins a link tag with an
// href, and all of them run to the one ">" at the end.
CRun TimeLinkRuns(size_t size) {
    return TimePage(Repeat(L"<link ", size, L"href=x>"), false);
}

// Raw text and comments that never end, or end at every step: the tag walk
// and the link scans must read each character a bounded number of times.
CRun TimeUnclosedTextarea(size_t size) {
    return TimePage(L"<html><body><textarea>" + Repeat(L"<a href=x.html>", size, L""), false);
}
CRun TimeTitleRuns(size_t size) {
    return TimePage(Repeat(L"<title>a <a href=t.html>", size, L""), false);
}
CRun TimeStyleRuns(size_t size) {
    return TimePage(Repeat(L"<style>", size, L""), false);
}
CRun TimeLongComment(size_t size) {
    return TimePage(L"<!--" + Repeat(L"- <a href=c.html> -!", size, L"-->"), false);
}
CRun TimeUnclosedComments(size_t size) {
    return TimePage(Repeat(L"<!--<a href=c.html>", size, L""), false);
}
CRun TimeCdataRuns(size_t size) {
    return TimePage(Repeat(L"<![CDATA[<a href=d.html>", size, L""), false);
}
CRun TimeSvgCdataRuns(size_t size) {
    return TimePage(L"<svg>" + Repeat(L"<![CDATA[<a href=d.html>]]", size, L""), false);
}
CRun TimeSvgNesting(size_t size) {
    return TimePage(Repeat(L"<svg><desc></i>", size, L"<textarea>"), false);
}
CRun TimeEscapedScriptRuns(size_t size) {
    return TimePage(L"<script>" + Repeat(L"<!--<script></script>-->", size, L""), false);
}

// What a page offers to fragment references, collected and asked for a few
// names, the longest as long as the page.
CRun TimeAnchorTargets(const std::wstring& page) {
    const std::wstring longest = L"#" + page.substr(page.size() / 2);
    const CMeasure measure(page.size() * sizeof(wchar_t));
    const CAnchorTargets targets(page);
    const std::vector<bool> found =
        targets.FindReferences({L"#x", L"#id=x", L"#a&b", L"#a%26b", longest});
    if (found.size() != 5)
        std::abort();
    return measure.Stop();
}

// "id=" repeated, then "x": one unquoted word whose every suffix is a value.
CRun TimeAnchorIdRuns(size_t size) {
    return TimeAnchorTargets(Repeat(L"id=&amp;", size, L"x"));
}

// Quoted values in both quotes, each holding the other's opening.
CRun TimeAnchorQuotedRuns(size_t size) {
    return TimeAnchorTargets(Repeat(L"id='a&amp;b id=\"", size, L"'\""));
}

// "<LIN><NUM>3000</NUM><ID0><ID1>...<ID2999>" without closing elements, runs of "<", "</LIN>".
CRun TimeTagList(size_t size) {
    std::wstring line = L"<LIN><NUM>3000</NUM>";
    for (int i = 0; i < 3000; ++i)
        line += L"<ID" + std::to_wstring(i) + L">";
    line.append(size > line.size() + 6 ? size - line.size() - 6 : 0, L'<');
    line += L"</LIN>";
    std::vector<uint32_t> ints;
    std::vector<std::wstring> strings;
    const CMeasure measure(line.size() * sizeof(wchar_t));
    GetTagIntArray(ints, line, L"LIN");
    GetTagStringArray(strings, line, L"LIN");
    return measure.Stop();
}

// Loads a project's result file of these bytes, as the explorer and the
// report rebuild do; the size is the file's.
CRun TimeResultFile(const std::string& bytes) {
    char folder[] = "/tmp/quillmere-hostile-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        std::abort();
    const std::wstring project = Utf8ToWide(folder) + L"/p.vynq";
    if (!WriteFileBytes(project + kResultFileSuffix, bytes))
        std::abort();
    CAppState state;
    state.m_project.m_filePath = project;
    CRun run;
    {
        const CMeasure measure(bytes.size());
        if (!state.LoadResults())
            std::abort();
        run = measure.Stop();
    }
    state.FreeRecords();
    ::unlink(WideToUtf8(project + kResultFileSuffix).c_str());
    ::rmdir(folder);
    return run;
}

// A result file as the program writes it: the UTF-16LE mark, then the text.
std::string Utf16File(const std::wstring& text) {
    return "\xFF\xFE" + WideToUtf16Le(text);
}

// Bytes 0A without a mark: UTF-16LE units 0A0A, one line that never ends.
CRun TimeResultLineFeeds(size_t size) {
    return TimeResultFile(std::string(size, '\n'));
}

// Carriage returns without a line feed: one line that never ends.
CRun TimeResultCarriageReturns(size_t size) {
    return TimeResultFile(Utf16File(std::wstring(size / 2, L'\r')));
}

// One record whose title fills the file.
CRun TimeResultOneLine(size_t size) {
    const std::wstring title(size / 2, L'x');
    return TimeResultFile(Utf16File(L"<URI>a</URI><TIT>" + title + L"</TIT>\r\n"));
}

// One record "b", then records "a": each goes in before the last, after its equals.
CRun TimeResultEqualUrls(size_t size) {
    const std::wstring equals = Repeat(L"<URI>a</URI>\r\n", size / 2, L"");
    return TimeResultFile(Utf16File(L"<URI>b</URI>\r\n" + equals));
}

// Line ends only: a record with every field empty per four bytes.
CRun TimeResultEmptyLines(size_t size) {
    return TimeResultFile(Utf16File(Repeat(L"\r\n", size / 2, L"")));
}

// An ordinary shop page of about 30 KB: head with META tags and a style
// block, navigation, product tiles with images and inline styles.
std::wstring OrdinaryPage() {
    std::wstring page =
        L"<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        L"<title>Wanderschuhe &amp; Zubeh\u00f6r</title>\n"
        L"<meta name=\"description\" content=\"Schuhe f\u00fcr jedes Wetter\">\n"
        L"<link rel=\"canonical\" href=\"https://shop.example/schuhe/\">\n"
        L"<link rel=\"stylesheet\" href=\"/assets/site.css\">\n"
        L"<style>.hero{background:url('/img/hero.jpg')}</style>\n"
        L"<script src=\"/js/app.js\"></script>\n</head>\n<body>\n<nav>";
    for (int i = 0; i < 40; ++i) {
        page += L"<a href=\"/kategorie-" + std::to_wstring(i) + L"/\">Kategorie " +
                std::to_wstring(i) + L"</a>\n";
    }
    page += L"</nav>\n<!-- Produkte -->\n";
    for (int i = 0; i < 120; ++i) {
        const std::wstring n = std::to_wstring(i);
        page += L"<div class=\"tile\" style=\"background:url(/img/bg" + n +
                L".png)\">"
                L"<a href=\"/produkt/" +
                n +
                L".html?farbe=rot&amp;groesse=42\">"
                L"<img src=\"/img/p" +
                n + L".jpg\" alt=\"Produkt " + n + L"\"></a></div>\n";
    }
    return page + L"<script>var x = '<a href=\"/no\">';</script>\n</body>\n</html>\n";
}

// Extraction and metadata of the ordinary page, the given number of times.
CRun TimeOrdinary(size_t pages) {
    const std::wstring page = OrdinaryPage();
    const CMeasure measure(page.size() * sizeof(wchar_t));
    for (size_t i = 0; i < pages; ++i) {
        if (ReadPage(page, false, L"https://shop.example/schuhe/index.html").size() < 200)
            std::abort();
    }
    return measure.Stop();
}

// A page body as the fetch slot decodes it, the Content-Type header beside it.
std::wstring DecodeBody(const std::string& bytes, const char* contentType) {
    return DecodePage(bytes, contentType, PageKind::kHtml).text;
}

// Decodes a body of about size bytes: the head, then the unit repeated.
CRun TimeDecode(const std::string& head, const std::string& unit, size_t size,
                const char* contentType) {
    std::string body = head;
    body.reserve(size + unit.size());
    while (body.size() + unit.size() <= size)
        body += unit;
    const CMeasure measure(body.size());
    const std::wstring text = DecodeBody(body, contentType);
    if (text.size() < body.size() / 4) std::abort();
    return measure.Stop();
}

// The ordinary page in UTF-8, as most sites serve it: with a charset, and
// without one, left to the check that the bytes are UTF-8.
CRun TimeDecodeUtf8(size_t size) {
    return TimeDecode("", WideToUtf8(OrdinaryPage()), size, "text/html; charset=utf-8");
}
CRun TimeDecodeUtf8Unlabelled(size_t size) {
    return TimeDecode("", WideToUtf8(OrdinaryPage()), size, "text/html");
}

// Russian text in KOI8-R, declared by a META after a comment and other tags.
CRun TimeDecodeKoi8rMeta(size_t size) {
    return TimeDecode(
        "<!DOCTYPE html><!-- a <meta charset=utf-8> in a comment --><html><head>"
        "<link rel=\"x\" href='a>b'><meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=koi8-r\">",
        "<p>\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!</p>\n", size, "text/html");
}

// Japanese text in Shift_JIS, declared by a META charset attribute.
CRun TimeDecodeShiftJisMeta(size_t size) {
    return TimeDecode("<html><head><meta charset=\"Shift_JIS\"><title>x</title>",
                      "<p>\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67</p>\n",
                      size, "text/html");
}

// The first 1,024 bytes full of shapes the prescan walks and rejects: META
// elements naming nothing, attributes repeated, unclosed quotes and comments.
CRun TimeDecodeMetaShapes(size_t size) {
    std::string head;
    const char* shapes[] = {"<meta name=a content=b>", "<meta charset=nonsense>",
                            "<meta content='charset=utf-8'>", "<meta/charset=x charset=y>",
                            "<a b='>'>", "<?x>", "</p x=\">\">", "<!x>", "<meta\tcharset"};
    for (size_t i = 0; head.size() < 1000; ++i)
        head += shapes[i % std::size(shapes)];
    head += "<!--";
    return TimeDecode(head, "caf\xE9 cr\xE8me ", size, "text/html");
}

// Nothing declared and a head of META elements to the end: the guess is
// checked against the whole head.
CRun TimeDecodeUnlabelledHead(size_t size) {
    return TimeDecode("<html><head>", "<meta name=\"a\" content=\"caf\xE9\">\n", size, "text/html");
}

// A koi8-r META past the prescan's reach: the page is decoded again.
CRun TimeDecodeLateMeta(size_t size) {
    return TimeDecode("<html><head>" + std::string(1100, ' ') + "<meta charset=koi8-r><body>",
                      "<p>\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!</p>\n", size, "text/html");
}

// A UTF-16LE page behind its byte-order mark, served as UTF-8.
CRun TimeDecodeUtf16Bom(size_t size) {
    return TimeDecode("\xFF\xFE", WideToUtf16Le(L"<p>Gr\u00fc\u00dfe \u043f\u0440\u0438</p>\n"),
                      size, "text/html; charset=utf-8");
}

}  // namespace

int main(int argc, char** argv) {
    size_t largest = size_t{4} << 20;
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--largest-kb") == 0) {
            largest = std::strtoul(argv[i + 1], nullptr, 10) << 10;
        } else if (std::strcmp(argv[i], "--input") == 0) {
            only = argv[i + 1];
        }
    }
    const std::pair<const char*, std::function<CRun(size_t)>> inputs[] = {
        {"css_url_runs", TimeCss},
        {"html_ahref_runs", TimeHtml},
        {"css_parent_step_runs", TimeParentSteps},
        {"css_file_step_runs", TimeFileSteps},
        {"css_scheme_step_runs", TimeSchemeSteps},
        {"css_separator_kept_runs", TimeSeparatorKept},
        {"css_colon_kept_runs", TimeColonKept},
        {"html_file_page_runs", TimeFilePage},
        {"css_dot_segment_runs", TimeDotSegments},
        {"css_opaque_fill_runs", TimeOpaqueFill},
        {"css_slash_run", TimeSlashRun},
        {"css_root_url_runs", TimeRootUrls},
        {"css_url_blocks", TimeUrlBlocks},
        {"tag_list_unclosed", TimeTagList},
        {"html_quoted_gt_runs", TimeQuotedGt},
        {"html_quoted_value_runs", TimeQuotedValues},
        {"html_blank_run_values", TimeBlankRunValues},
        {"html_indented_lines", TimeIndentedLines},
        {"html_blank_filled_values", TimeBlankFilledValues},
        {"html_double_blanks", TimeDoubleBlanks},
        {"html_blank_canonical", TimeBlankCanonical},
        {"html_scripted_page", TimeScriptedPage},
        {"html_meta_attribute_runs", TimeMetaAttributeRuns},
        {"html_untitled_tag_runs", TimeUntitledTagRuns},
        {"html_script_prefix_runs", TimeScriptPrefixRuns},
        {"html_link_runs", TimeLinkRuns},
        {"html_unclosed_textarea", TimeUnclosedTextarea},
        {"html_title_runs", TimeTitleRuns},
        {"html_style_runs", TimeStyleRuns},
        {"html_long_comment", TimeLongComment},
        {"html_unclosed_comments", TimeUnclosedComments},
        {"html_cdata_runs", TimeCdataRuns},
        {"html_svg_cdata_runs", TimeSvgCdataRuns},
        {"html_svg_nesting", TimeSvgNesting},
        {"html_escaped_script_runs", TimeEscapedScriptRuns},
        {"anchor_id_runs", TimeAnchorIdRuns},
        {"anchor_quoted_runs", TimeAnchorQuotedRuns},
        {"result_line_feeds", TimeResultLineFeeds},
        {"result_carriage_returns", TimeResultCarriageReturns},
        {"result_one_line", TimeResultOneLine},
        {"result_equal_urls", TimeResultEqualUrls},
        {"result_empty_lines", TimeResultEmptyLines},
        {"decode_utf8", TimeDecodeUtf8},
        {"decode_utf8_unlabelled", TimeDecodeUtf8Unlabelled},
        {"decode_koi8r_meta", TimeDecodeKoi8rMeta},
        {"decode_shift_jis_meta", TimeDecodeShiftJisMeta},
        {"decode_meta_shapes", TimeDecodeMetaShapes},
        {"decode_utf16_bom", TimeDecodeUtf16Bom},
        {"decode_unlabelled_head", TimeDecodeUnlabelledHead},
        {"decode_late_meta", TimeDecodeLateMeta},
    };
    // Sizes are in characters, the text taking four bytes a character; for the
    // result files and the decoded bodies, in bytes.
    std::printf("input size_kb seconds peak_mb peak_per_text\n");
    const auto print = [](const char* name, size_t sizeKb, const CRun& run) {
        std::printf("%s %zu %.3f %.1f %.2f\n", name, sizeKb, run.seconds,
                    static_cast<double>(run.peakBytes) / (1 << 20),
                    static_cast<double>(run.peakBytes) / static_cast<double>(run.textBytes));
        std::fflush(stdout);
    };
    if (only == nullptr || std::strcmp(only, "ordinary_pages") == 0)
        print("ordinary_pages_x2000", OrdinaryPage().size() >> 10, TimeOrdinary(2000));
    for (const auto& [name, run] : inputs) {
        if (only != nullptr && std::strcmp(only, name) != 0)
            continue;
        for (size_t size = size_t{64} << 10; size <= largest; size *= 2)
            print(name, size >> 10, run(size));
    }
    std::printf("peak_rss_mb %.0f\n", PeakRssMb());
    return 0;
}
