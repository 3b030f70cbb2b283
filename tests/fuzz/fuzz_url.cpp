// The URL functions on a base (first line) and a link (the rest): never a result
// longer than a URL may be, a combined URL is canonical already, and a canonical
// form reads back as itself; an address that may be followed never leads the
// browser engine to the command host.
#include "core/link_target.h"
#include "core/text_functions.h"
#include "platform/url.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    const std::wstring_view base = input.FirstLine();
    const std::wstring_view link = input.Rest();
    if (const auto combined = UrlCombine(base, link)) {
        FUZZ_CHECK(Utf16Length(*combined) <= kMaxUrlLength);
        if (TrimCopy(*combined) == *combined)
            FUZZ_CHECK(UrlCanonicalize(*combined) == combined);
    }
    if (const auto canonical = UrlCanonicalize(link)) {
        FUZZ_CHECK(Utf16Length(*canonical) <= kMaxUrlLength);
        if (TrimCopy(*canonical) == *canonical)
            FUZZ_CHECK(UrlCanonicalize(*canonical) == canonical);
    }
    const std::wstring combined = CombineUrl(base, link);
    FUZZ_CHECK(Utf16Length(combined) <= kMaxUrlLength);
    FUZZ_CHECK(CanonicalizeUrl(combined) == combined);
    const std::wstring canonical = CanonicalizeUrl(input.text);
    FUZZ_CHECK(Utf16Length(canonical) <= kMaxUrlLength);
    FUZZ_CHECK(CanonicalizeUrl(canonical) == canonical);
    FindNoCase(base, link, 0);
    if (IsSafeLinkTarget(input.text))
        FUZZ_CHECK(!LeadsToCommandHost(input.text));
    return 0;
}
