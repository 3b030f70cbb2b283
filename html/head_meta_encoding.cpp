#include "html/head_meta_encoding.h"

#include <string>

#include "html/head_walker.h"
#include "html/meta_content_charset.h"
#include "html/meta_prescan.h"

namespace {

// The encoding a label in the page's text names; labels are ASCII.
std::optional<WebEncoding> EncodingOfTextLabel(std::wstring_view label) {
    std::string bytes;
    bytes.reserve(label.size());
    for (const wchar_t c : label) {
        if (c > 0x7F)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c));
    }
    return EncodingOfLabel(bytes);
}

// The encoding one META declares. One with a charset attribute is read by
// that alone, as the prescan reads it; Chromium reads it so too.
std::optional<WebEncoding> EncodingOfMeta(const CStartTag& tag) {
    if (const std::optional<std::wstring> charset = tag.Value(L"charset"))
        return EncodingOfTextLabel(*charset);
    const std::optional<std::wstring> httpEquiv = tag.Value(L"http-equiv");
    if (!httpEquiv || !EqualsAsciiNoCase(*httpEquiv, L"content-type"))
        return std::nullopt;
    const std::optional<std::wstring> content = tag.Value(L"content");
    if (!content)
        return std::nullopt;
    const std::optional<std::wstring_view> label =
        FindMetaContentCharset(std::wstring_view(*content));
    return label ? EncodingOfTextLabel(*label) : std::nullopt;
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
