// A fetched page scanned as HTML and as a style sheet, and its metadata read.
#include "crawler/fetch_slot.h"
#include "platform/url.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    CFetchSlot page;
    page.m_uri = L"http://www.example.com/dir/page.html";
    page.m_pageText = input.text;
    page.ExtractHtmlLinks();
    page.ParsePageMetadata(true);
    CFetchSlot sheet;
    sheet.m_uri = L"https://www.example.com/css/site.css";
    sheet.m_pageText = input.text;
    sheet.ExtractCssLinks();
    for (const CFetchSlot* slot : {&page, &sheet}) {
        for (const auto& link : slot->m_links)
            FUZZ_CHECK(!link.empty() && Utf16Length(link) <= kMaxUrlLength);
    }
    return 0;
}
