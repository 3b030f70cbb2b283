#include "html/query_encoding.h"

#include <algorithm>
#include <optional>

#include "core/text_functions.h"
#include "html/legacy_char_encoder.h"
#include "platform/url_escape.h"

namespace {

using E = WebEncoding;

void AppendByteEscaped(std::wstring& out, unsigned char byte) {
    if (byte < 0x80 && !IsEscapedIn(byte, UrlComponent::kSpecialQuery))
        out += static_cast<wchar_t>(byte);
    else
        AppendPercentEscape(out, byte);
}

void AppendBytesEscaped(std::wstring& out, std::string_view bytes) {
    for (char byte : bytes)
        AppendByteEscaped(out, static_cast<unsigned char>(byte));
}

// What the characters the encoding cannot hold are written as: the escaped
// "&#NNNN;" an HTML form sends for them.
void AppendReference(std::wstring& out, wchar_t c) {
    out += L"%26%23" + std::to_wstring(static_cast<uint32_t>(c)) + L"%3B";
}

std::wstring EncodeQuery(std::wstring_view query, E encoding) {
    CLegacyCharEncoder encoder(encoding);
    std::wstring out;
    out.reserve(query.size() * 3);
    for (wchar_t c : query) {
        if (c < 0x80) {
            out += c;
        } else if (const std::optional<std::string> bytes = encoder.Encode(c)) {
            AppendBytesEscaped(out, *bytes);
        } else {
            AppendReference(out, c);
        }
    }
    return out;
}

// The query in ISO-2022-JP as browsers write it, each
// shift escaped with the rest: JIS X 0208 as EUC-JP has it, seven bits wide;
// the yen sign and overline in JIS-Roman; half-width katakana as full-width.
std::wstring EncodeIso2022JpQuery(std::wstring_view query) {
    enum class Shift { kAscii, kRoman, kJis0208 };
    Shift shift = Shift::kAscii;
    std::wstring out;
    out.reserve(query.size() * 4);
    const auto shiftTo = [&](Shift to) {
        static constexpr std::string_view kEscapes[] = {"\x1B(B", "\x1B(J", "\x1B$B"};
        if (shift != to)
            AppendBytesEscaped(out, kEscapes[static_cast<int>(to)]);
        shift = to;
    };
    CLegacyCharEncoder eucJp(E::kEucJp);
    for (wchar_t c : query) {
        if (c < 0x80) {
            // JIS-Roman has the yen sign and overline where ASCII has these two.
            if (shift == Shift::kJis0208 || (shift == Shift::kRoman && (c == L'\\' || c == L'~')))
                shiftTo(Shift::kAscii);
            out += c;
            continue;
        }
        if (c == L'\u00A5' || c == L'\u203E') {
            shiftTo(Shift::kRoman);
            out += c == L'\u00A5' ? L'\\' : L'~';
            continue;
        }
        const std::optional<std::string> bytes = eucJp.Encode(FullWidthKatakana(c));
        if (!bytes || bytes->size() != 2 || static_cast<unsigned char>((*bytes)[0]) < 0xA1) {
            // The reference is written in ASCII.
            if (shift == Shift::kJis0208)
                shiftTo(Shift::kAscii);
            AppendReference(out, c);
            continue;
        }
        shiftTo(Shift::kJis0208);
        for (char byte : *bytes)
            AppendByteEscaped(out, static_cast<unsigned char>(byte) - 0x80);
    }
    shiftTo(Shift::kAscii);
    return out;
}

// Schemes whose queries browsers write in the page's encoding; ftp links are
// kept as written.
bool HasEncodedQueries(std::wstring_view url) {
    return StartsWithNoCase(url, L"http:") || StartsWithNoCase(url, L"https:") ||
           StartsWithNoCase(url, L"file:");
}

}  // namespace

bool HasUtf8Queries(WebEncoding encoding) {
    return encoding == E::kUtf8 || encoding == E::kUtf16Be || encoding == E::kUtf16Le ||
           encoding == E::kReplacement;
}

std::wstring WithQueryInEncoding(std::wstring url, WebEncoding encoding) {
    if (HasUtf8Queries(encoding))
        return url;
    // A canonical address escapes "?" before its query and "#" inside it.
    const size_t question = url.find(L'?');
    if (question == std::wstring::npos)
        return url;
    const size_t end = std::min(url.find(L'#', question), url.size());
    const std::wstring_view query = std::wstring_view(url).substr(question + 1, end - question - 1);
    if (std::all_of(query.begin(), query.end(), [](wchar_t c) { return c < 0x80; }) ||
        !HasEncodedQueries(url))
        return url;
    const std::wstring encoded =
        encoding == E::kIso2022Jp ? EncodeIso2022JpQuery(query) : EncodeQuery(query, encoding);
    return url.substr(0, question + 1) + encoded + url.substr(end);
}
