#include "html/head_meta_encoding.h"

#include <string>

#include "html/head_walker.h"
#include "html/meta_prescan.h"
#include "platform/unicode.h"

namespace {

// The encoding one META declares. One with a charset attribute is read by
// that alone, as the prescan reads it; Chromium reads it so too.
std::optional<WebEncoding> EncodingOfMeta(const CStartTag& tag) {
    // Labels are ASCII: the text's other characters name none in UTF-8 either.
    if (const std::optional<std::wstring> charset = tag.Value(L"charset"))
        return EncodingOfLabel(WideToUtf8(*charset));
    const std::optional<std::wstring> httpEquiv = tag.Value(L"http-equiv");
    if (!httpEquiv || !EqualsAsciiNoCase(*httpEquiv, L"content-type"))
        return std::nullopt;
    const std::optional<std::wstring> content = tag.Value(L"content");
    return content ? EncodingOfMetaContent(WideToUtf8(*content)) : std::nullopt;
}

}  // namespace

std::optional<WebEncoding> HeadMetaEncoding(std::wstring_view pageText) {
    CHeadWalker walker(pageText);
    CTagWalker::CTag t;
    while (walker.Next(t) && walker.IsInHead()) {
        if (!walker.IsOfDocument() || !t.tag.IsNamed(L"meta"))
            continue;
        if (const std::optional<WebEncoding> declared = EncodingOfMeta(t.tag))
            return EncodingOfMetaDeclaration(*declared);
    }
    return std::nullopt;
}
