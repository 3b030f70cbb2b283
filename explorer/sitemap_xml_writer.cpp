/*
 * Builds sitemap.xml: an XML declaration, a urlset in the sitemaps.org namespace and one url and
 * loc pair per address from SitemapAddresses. Each address is escaped by SitemapXmlAddress, and
 * the text is converted to UTF-8 once at the end and written through ReplaceFileSafely.
 */
#include "explorer/sitemap_xml_writer.h"

#include "core/app_state.h"
#include "core/ui_text.h"
#include "explorer/export_file.h"
#include "explorer/sitemap_selection.h"
#include "platform/safe_file.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

// The character ranges allowed by the Char production of XML 1.0.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendPercentEscaped(std::wstring& out, wchar_t c) {
    // Converts the one character to UTF-8 and appends each of its bytes through
    // AppendPercentEscape.
    for (unsigned char byte : WideToUtf8(std::wstring_view(&c, 1)))
        AppendPercentEscape(out, byte);
}

}  // namespace

std::wstring SitemapXmlAddress(std::wstring_view address) {
    std::wstring out;
    out.reserve(address.size());
    for (wchar_t c : address) {
        // Each wchar_t is tested as a code on its own.
        const auto code = static_cast<char32_t>(c);
        // The five predefined entities are handled before any range test.
        if (c == L'&') {
            out += L"&amp;";
        } else if (c == L'\'') {
            out += L"&apos;";
        } else if (c == L'"') {
            out += L"&quot;";
        } else if (c == L'>') {
            out += L"&gt;";
        } else if (c == L'<') {
            out += L"&lt;";
        } else if (IsXmlChar(code)) {
            out += c;
        } else if (code < 0x20 || code == 0xFFFE || code == 0xFFFF) {
            // As a browser sends such a character in an address.
            AppendPercentEscaped(out, c);
        }
        // A lone surrogate or a value past the last code point is dropped.
    }
    return out;
}

std::string BuildSitemapXml(const std::wstring& projectUri, const CUrlRecord* records) {
    std::wstring text =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        L"<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n";
    for (const std::wstring* address : SitemapAddresses(projectUri, records)) {
        text += L"\t<url>\r\n\t\t<loc>";
        text += SitemapXmlAddress(*address);
        text += L"</loc>\r\n\t</url>\r\n";
    }
    text += L"</urlset>";
    // The whole document is built as wide text and converted to UTF-8 in one pass.
    return WideToUtf8(text);
}

bool WriteSitemapXml(const std::wstring& path, const std::wstring& projectUri,
                     const CUrlRecord* records) {
    return ReplaceFileSafely(path, BuildSitemapXml(projectUri, records));
}

bool CAppState::SaveSitemapXml(IMainWindow& window) {
    SaveExportFile(window, L"sitemap.xml", UiText(570), L"xml", [this](const std::wstring& path) {
        return WriteSitemapXml(path, m_project.m_uri, m_records);
    });
    return true;
}
