#include "core/template_loader.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "platform/embedded_resources.h"
#include "platform/folders.h"
#include "platform/unicode.h"

std::wstring DecodeTextResource(std::string_view bytes) {
    std::wstring text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text = Utf16LeToWide(bytes);  // the mark stays and goes with the start marker
    } else {
        text = Utf8ToWide(bytes);
    }
    if (const size_t end = text.find(L"</TORVIX>"); end != std::wstring::npos) text.resize(end);
    if (const size_t start = text.find(L"<TORVIX>"); start != std::wstring::npos) {
        text.erase(0, start + 8);
    }
    ReplaceAll(text, L"\r\n", L"\n");
    return TrimCopy(text);
}

std::wstring LoadTextResource(int resourceId) {
    const auto bytes = FindEmbeddedResource(resourceId);
    return bytes ? DecodeTextResource(*bytes) : std::wstring();
}

std::wstring InsertPageHead(std::wstring page, const std::wstring& programFolder) {
    std::wstring head = LoadTextResource(kPageHeadResource);
    // The pages are shown from memory and from report files anywhere on disk,
    // so the base that finds res/ must be an absolute file:// URL.
    ReplaceAll(head, L"#APPDIR#", FileUrlFromPath(programFolder));
    ReplaceAll(page, L"##HEAD##", head);
    return page;
}

std::wstring CAppState::LoadPageTemplate(int resourceId) const {
    const auto bytes = FindEmbeddedResource(resourceId);
    if (!bytes) return {};
    return InsertPageHead(DecodeTextResource(*bytes), m_paths.m_programFolder);
}
