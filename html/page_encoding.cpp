#include "html/page_encoding.h"

#include <optional>
#include <string>

#include "html/encoding_decoder.h"
#include "html/head_meta_encoding.h"
#include "html/meta_prescan.h"
#include "platform/text_decode.h"
#include "platform/unicode.h"

namespace {

std::optional<CSniffedEncoding> EncodingOfByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return CSniffedEncoding{WebEncoding::kUtf8, 3};
    if (bytes.starts_with("\xFE\xFF"))
        return CSniffedEncoding{WebEncoding::kUtf16Be, 2};
    if (bytes.starts_with("\xFF\xFE"))
        return CSniffedEncoding{WebEncoding::kUtf16Le, 2};
    return std::nullopt;
}

// A style sheet's own declaration: exactly '@charset "label";' at its start.
std::optional<WebEncoding> EncodingOfCharsetRule(std::string_view bytes) {
    constexpr std::string_view kStart = "@charset \"";
    if (!bytes.starts_with(kStart))
        return std::nullopt;
    const std::string_view head = bytes.substr(0, kPrescanBytes);
    const size_t end = head.find("\";", kStart.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    std::optional<WebEncoding> encoding =
        EncodingOfLabel(head.substr(kStart.size(), end - kStart.size()));
    // A style sheet that says UTF-16 without a mark is ASCII-compatible bytes.
    if (encoding == WebEncoding::kUtf16Be || encoding == WebEncoding::kUtf16Le)
        return WebEncoding::kUtf8;
    return encoding;
}

}  // namespace

CSniffedEncoding SniffPageEncoding(std::string_view bytes, std::string_view contentType,
                                   PageKind kind) {
    if (auto marked = EncodingOfByteOrderMark(bytes))
        return *marked;
    if (auto declared = EncodingOfLabel(CharsetOfContentType(contentType)))
        return {*declared};
    const std::optional<WebEncoding> own =
        kind == PageKind::kHtml ? PrescanEncoding(bytes) : EncodingOfCharsetRule(bytes);
    if (own)
        return {*own};
    return {IsValidUtf8(bytes) ? WebEncoding::kUtf8 : WebEncoding::kWindows1252, 0, true};
}

CPageText DecodePage(std::string_view bytes, std::string_view contentType, PageKind kind) {
    const CSniffedEncoding sniffed = SniffPageEncoding(bytes, contentType, kind);
    CPageText page{DecodeInEncoding(bytes.substr(sniffed.markBytes), sniffed.encoding),
                   sniffed.encoding};
    if (kind != PageKind::kHtml || !sniffed.isGuess)
        return page;
    // A browser's tree builder that meets such a META while the encoding is
    // a guess reads the page again in the declared one, and keeps it.
    const std::optional<WebEncoding> declared = HeadMetaEncoding(page.text);
    if (declared && *declared != page.encoding) {
        // The guessed text goes first, so a large page is not held twice.
        std::wstring().swap(page.text);
        page = {DecodeInEncoding(bytes, *declared), *declared};
    }
    return page;
}
