/*
 * Joins the rows' addresses into lines ending in CR LF and writes that text, encoded by
 * EncodeAnsi, through ReplaceFileSafely.
 */
#include "explorer/uri_list_export.h"

#include "platform/safe_file.h"
#include "platform/text_encoder.h"

std::wstring BuildUriList(const std::vector<const CUrlRecord*>& rows) {
    std::wstring text;
    for (const CUrlRecord* r : rows) {
        text += r->m_uri;
        // The last line also ends in CR LF; no rows give an empty text.
        text += L"\r\n";
    }
    return text;
}

bool WriteUriList(const std::wstring& path, const std::vector<const CUrlRecord*>& rows) {
    return ReplaceFileSafely(path, EncodeAnsi(BuildUriList(rows)));
}
