/*
 * Turns received bytes into wide text. CharsetOfContentType takes the charset out of a
 * Content-Type value, and DecodeText tries that name through iconv before falling back to
 * byte-order marks, a UTF-8 check and windows-1252. DecodeWithIconv grows its buffer as needed,
 * puts U+FFFD for bad bytes and flushes shift state at the end.
 */
#include "platform/text_decode.h"

#include <cerrno>
#include <optional>
#include <string>

#include "platform/iconv_handle.h"
#include "platform/unicode.h"

namespace {

// Server-supplied names go to iconv_open; only plain charset names are passed on.
bool IsPlainCharsetName(std::string_view name) {
    // Only letters, digits and - _ . : are allowed, up to 40 characters; any other name skips
    // iconv and goes straight to the mark and UTF-8 checks.
    if (name.empty() || name.size() > 40) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
        if (!ok) return false;
    }
    return true;
}

std::wstring WithoutByteOrderMark(std::wstring text) {
    if (!text.empty() && text.front() == L'\uFEFF') text.erase(0, 1);
    return text;
}

}  // namespace

std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // The first non-blank is known to exist here, so the last one lies at or after it and the
    // length is at least one.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string CharsetOfContentType(std::string_view contentType) {
    size_t start = contentType.find(';');
    while (start != std::string_view::npos) {
        const size_t end = contentType.find(';', start + 1);
        // For the last parameter end is npos, the length wraps and substr takes the rest: in
        // "text/html; charset=utf-8" start is 9 and the parameter is " charset=utf-8".
        const std::string_view parameter = contentType.substr(start + 1, end - start - 1);
        if (const size_t equals = parameter.find('=');
            equals != std::string_view::npos &&
            EqualsNoCaseAscii(TrimAscii(parameter.substr(0, equals)), "charset")) {
            std::string_view value = TrimAscii(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                // The quotes come off and the inside is trimmed again, so a quoted " utf-8 " gives
                // utf-8.
                value = TrimAscii(value.substr(1, value.size() - 2));
            }
            return std::string(value);
        }
        start = end;
    }
    return {};
}

std::optional<std::wstring> DecodeWithIconv(std::string_view bytes, const char* iconvName) {
    CIconvHandle converter("WCHAR_T", iconvName);
    if (!converter.IsOpen()) return std::nullopt;
    // No byte gives more than one character but Big5's few pairs that give two.
    std::wstring text(bytes.size() + 16, L'\0');
    size_t written = 0;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (true) {
        // The output pointers are taken afresh on each pass, since a resize below may move the
        // buffer.
        char* outStart = reinterpret_cast<char*>(text.data() + written);
        char* out = outStart;
        size_t outLeft = (text.size() - written) * sizeof(wchar_t);
        // A null input flushes the shift state of stateful charsets at the end.
        const size_t rc = inLeft > 0 ? iconv(converter.Get(), &in, &inLeft, &out, &outLeft)
                                     : iconv(converter.Get(), nullptr, nullptr, &out, &outLeft);
        const int error = errno;
        written += static_cast<size_t>(out - outStart) / sizeof(wchar_t);
        // Once the input is used up, another pass flushes the shift state; the loop ends when that
        // flush writes nothing.
        if (rc != size_t(-1) && inLeft == 0) {
            if (out == outStart) break;
            continue;
        }
        if (rc != size_t(-1)) continue;
        // Room is made before the error is handled, so the U+FFFD below and the next pass both
        // have space; each growth adds half the size plus 16.
        if (text.size() - written < 4) text.resize(text.size() + text.size() / 2 + 16);
        if (error == E2BIG) continue;
        // Only the one bad byte is replaced and skipped, so conversion resumes at the very next
        // byte.
        if (error == EILSEQ && inLeft > 0) {
            text[written++] = L'\uFFFD';
            ++in;
            --inLeft;
            continue;
        }
        // A sequence cut off at the end of the body.
        if (inLeft > 0) text[written++] = L'\uFFFD';
        break;
    }
    text.resize(written);
    return text;
}

std::wstring DecodeText(std::string_view bytes, std::string_view charset) {
    if (IsPlainCharsetName(charset)) {
        // A name that iconv does not know gives nothing and falls through to the detection below.
        if (auto text = DecodeWithIconv(bytes, std::string(charset).c_str()))
            return WithoutByteOrderMark(*text);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToWide(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16LeToWide(bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF")) {
        if (auto text = DecodeWithIconv(bytes.substr(2), "UTF-16BE")) return *text;
    }
    if (IsValidUtf8(bytes)) return Utf8ToWide(bytes);
    if (auto text = DecodeWithIconv(bytes, "WINDOWS-1252")) return *text;
    // Without the windows-1252 table, Latin-1 is the nearest.
    std::wstring text;
    for (unsigned char c : bytes) text += static_cast<wchar_t>(c);
    return text;
}

