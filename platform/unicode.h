#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Conversions between the program's wide strings (UTF-32 wchar_t here) and the
// encodings its files use, plus UTF-16 code-unit semantics for lengths and order,
// so that files and sort orders match what a UTF-16 program produces.

// Decodes UTF-8; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view bytes);
std::string WideToUtf8(std::wstring_view text);

// Decodes UTF-16LE bytes (no byte-order mark handling); an odd last byte is dropped,
// unpaired surrogates become U+FFFD.
std::wstring Utf16LeToWide(std::string_view bytes);
std::string WideToUtf16Le(std::wstring_view text);
// The same bytes written to out, which must hold kMaxUtf16LeBytesPerChar per
// character; returns how many were written.
constexpr size_t kMaxUtf16LeBytesPerChar = 4;
size_t WriteUtf16Le(std::wstring_view text, char* out);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Number of UTF-16 code units the text takes.
size_t Utf16Length(std::wstring_view text);

// Ordinal comparison by UTF-16 code units (as wcscmp on a UTF-16 platform):
// negative, zero or positive.
int CompareUtf16(std::wstring_view a, std::wstring_view b);

// Ordinal "less than" by UTF-16 code units, for sorting.
struct Utf16Less {
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        return CompareUtf16(a, b) < 0;
    }
};

// Lower-cases letters by fixed tables (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic), whatever the process locale; one character stays one character.
std::wstring ToLowerCopy(std::wstring_view text);
wchar_t ToLowerChar(wchar_t c);

// True for the characters a trim removes (blank, tab, CR, LF, vertical tab, form feed).
bool IsTrimSpace(wchar_t c);
std::wstring TrimCopy(std::wstring_view text);
// The same trim as a view into the text.
std::wstring_view TrimView(std::wstring_view text);

// Every line break (CR LF, a lone CR or a lone LF) as one blank, for a value
// that has to stay on one line of a line-based file.
void BlankOutLineBreaks(std::wstring& text);

// A decimal number as the C run time reads one: leading blanks, an optional sign,
// digits up to the first other character; 0 when no digit comes first. Saturates
// at the 64-bit limits.
int64_t ParseDecimal(std::wstring_view text);

// ParseDecimal limited to 32 bits, as the run time's _wtoi reads a number.
int32_t ParseDecimal32(std::wstring_view text);

// Appends the number in decimal, as std::to_wstring writes it.
void AppendDecimal(std::wstring& out, int64_t value);
