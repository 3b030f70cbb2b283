// A fetched page scanned as HTML (also as read in a legacy encoding) and as a
// style sheet, and its metadata read; small pages are also read by the literal
// scans, which must agree.
#include <string>
#include <utility>

#include "core/text_functions.h"
#include "crawler/fetch_slot.h"
#include "crawler/post_crawl.h"
#include "html/anchor_targets.h"
#include "platform/url.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/literal_scans.h"

namespace {

// The literal scans are quadratic: only pages up to this size are compared.
constexpr size_t kLargestCompared = 8192;

void CheckLinks(const std::vector<std::wstring>& links) {
    for (const auto& link : links)
        FUZZ_CHECK(!link.empty() && Utf16Length(link) <= kMaxUrlLength);
}

// The page's facts are read from whole tags as a browser reads them; only the
// head's url() values keep the literal reading.
bool HasSameHeadLinks(const CFetchSlot& a, const CFetchSlot& b) {
    return a.m_links == b.m_links;
}

// Has the slot read the page as the program does, holding the one copy of its
// text, which it gives back after: large pages are read here to measure the
// scans' memory.
template <typename Read>
void ReadHolding(CFetchSlot& slot, std::wstring& text, Read read) {
    slot.m_pageText = std::move(text);
    read();
    text = std::move(slot.m_pageText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const bool compares = size <= kLargestCompared;
    const wchar_t* const pageUri = L"http://www.example.com/dir/page.html";
    {
        CFetchSlot page;
        page.m_uri = pageUri;
        ReadHolding(page, input.text, [&] { page.ExtractHtmlLinks(); });
        CheckLinks(page.m_links);
        if (compares) {
            const LiteralHtmlResult literal = LiteralHtmlLinks(page.m_uri, input.text);
            FUZZ_CHECK(page.m_links == literal.links);
        }
    }
    {
        // Read in a legacy encoding, the page's links still fit, and a web
        // address with its query in that encoding reads back as itself.
        CFetchSlot legacy;
        legacy.m_uri = pageUri;
        legacy.m_pageEncoding = size % 2 == 0 ? WebEncoding::kWindows1251 : WebEncoding::kIso2022Jp;
        ReadHolding(legacy, input.text, [&] { legacy.ExtractHtmlLinks(); });
        CheckLinks(legacy.m_links);
        for (const auto& link : legacy.m_links) {
            if (link.starts_with(L"http://") || link.starts_with(L"https://"))
                FUZZ_CHECK(CanonicalizeUrl(link) == link);
        }
    }
    {
        CFetchSlot head;
        head.m_uri = pageUri;
        ReadHolding(head, input.text, [&] { head.ParsePageMetadata(true); });
        CheckLinks(head.m_links);
        if (compares) {
            CFetchSlot literal;
            literal.m_uri = pageUri;
            literal.m_pageText = input.text;
            LiteralMetadata(literal, true);
            FUZZ_CHECK(HasSameHeadLinks(head, literal));
        }
    }
    if (compares) {
        // The anchor targets answer as reading the whole page does, for names
        // taken from the page: the text after some "=", at a few lengths.
        const std::wstring& page = input.text;
        std::vector<std::wstring> references = {L"#a", L"#%20"};
        for (size_t at = page.find(L'='), n = 0; at != std::wstring::npos && n < 16;
             at = page.find(L'=', at + 1), ++n) {
            const size_t from =
                at + 1 < page.size() && (page[at + 1] == L'"' || page[at + 1] == L'\'') ? at + 2
                                                                                        : at + 1;
            for (size_t length : {1, 3, 8}) {
                if (from < page.size())
                    references.push_back(L"#" + page.substr(from, length));
            }
        }
        const std::vector<bool> found =
            CAnchorTargets(page).FindReferences({references.begin(), references.end()});
        for (size_t i = 0; i < references.size(); ++i)
            FUZZ_CHECK(found[i] == AnchorExistsInPage(page, references[i]));
    }
    CFetchSlot sheet;
    sheet.m_uri = L"https://www.example.com/css/site.css";
    ReadHolding(sheet, input.text, [&] { sheet.ExtractCssLinks(); });
    CheckLinks(sheet.m_links);
    if (compares)
        FUZZ_CHECK(sheet.m_links == LiteralCssLinks(sheet.m_uri, input.text));
    return 0;
}
