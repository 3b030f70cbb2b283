/*
 * Builds sitemap.txt from SitemapAddresses, one address per line, each in UTF-8 and ending in CR
 * LF. WriteSitemapTxt puts the result on disk through ReplaceFileSafely, and SaveSitemapTxt hands
 * that writer to SaveExportFile.
 */
#include "explorer/sitemap_txt_writer.h"

#include "core/app_state.h"
#include "core/ui_text.h"
#include "explorer/export_file.h"
#include "explorer/sitemap_selection.h"
#include "platform/safe_file.h"
#include "platform/unicode.h"

std::string BuildSitemapTxt(const std::wstring& projectUri, const CUrlRecord* records) {
    std::string text;
    for (const std::wstring* address : SitemapAddresses(projectUri, records)) {
        text += WideToUtf8(*address);
        text += "\r\n";
    }
    return text;
}

bool WriteSitemapTxt(const std::wstring& path, const std::wstring& projectUri,
                     const CUrlRecord* records) {
    return ReplaceFileSafely(path, BuildSitemapTxt(projectUri, records));
}

bool CAppState::SaveSitemapTxt(IMainWindow& window) {
    SaveExportFile(window, L"sitemap.txt", UiText(555), L"txt", [this](const std::wstring& path) {
        return WriteSitemapTxt(path, m_project.m_uri, m_records);
    });
    // Returns true whatever SaveExportFile does.
    return true;
}
