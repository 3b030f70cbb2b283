#include "core/ui_text.h"

#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

// Addresses a language text may contain; a line with any other address is
// treated as tampered with, so a replaced table cannot point users elsewhere.
constexpr const wchar_t* kAllowedAddresses[] = {
    L"http://www.torvix.example",    L"http://www.your-website.tld",
    L"https://www.example-shop.tld", L"http://www.example-shop.tld",
    L"http://www.google.com",        L"http://www.quillmere.example",
    L"www.quillmere.example",        L"https://www.torvix.example",
    L"www.torvix.example",
};

bool HasForeignAddress(const std::wstring& line) {
    if (line.find(L"www.") == std::wstring::npos && line.find(L"http://") == std::wstring::npos &&
        line.find(L"https://") == std::wstring::npos) {
        return false;
    }
    for (const wchar_t* allowed : kAllowedAddresses) {
        if (line.find(allowed) != std::wstring::npos) return false;
    }
    return true;
}

void ProcessLine(std::wstring line) {
    // The order matters: "\\n" must read as a backslash followed by a line break.
    ReplaceAll(line, L"\n", L"");
    ReplaceAll(line, L"\\n", L"\n");
    ReplaceAll(line, L"\\\"", L"\"");
    ReplaceAll(line, L"\\\\", L"\\");

    if (line.starts_with(L"//")) return;
    if (line.empty() || line.find(L'=') != 4) return;
    const int64_t number = ParseDecimal(line);
    if (number < 0 || number >= kUiTextCount || line.size() <= 5) return;

    auto& entry = g_uiText[static_cast<size_t>(number)];
    if (entry.empty()) entry = line.substr(5);
    if (HasForeignAddress(line)) entry = kDamagedLanguageText;
}

}  // namespace

bool LoadUiTextTable(std::wstring text) {
    for (auto& entry : g_uiText) entry.clear();
    size_t start = 0;
    for (size_t lf; (lf = text.find(L'\n', start)) != std::wstring::npos; start = lf + 1) {
        ProcessLine(text.substr(start, lf + 1 - start));
    }
    return true;
}
