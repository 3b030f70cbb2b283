#include "core/update_info.h"

#include <cwctype>

#include "core/maker_server.h"
#include "core/program_version.h"
#include "platform/unicode.h"

std::optional<int> ReadVersionValue(std::wstring_view text, wchar_t tag) {
    const std::wstring open = std::wstring(L"<") + tag + L">";
    const std::wstring close = std::wstring(L"</") + tag + L">";
    const size_t start = text.find(open);
    const size_t end = text.find(close);
    // Both tags are searched from the start: a closing tag before the opening
    // one, or right after it, leaves no value.
    if (start == std::wstring_view::npos || end == std::wstring_view::npos || end <= start + 3) {
        return std::nullopt;
    }
    return ParseDecimal32(text.substr(start + 3, end - start - 3));
}

bool CUpdateInfo::ReadVersionText(std::wstring text) {
    for (wchar_t& c : text) {
        if (c < 128) c = static_cast<wchar_t>(std::towupper(c));
    }
    const auto major = ReadVersionValue(text, L'V');
    const auto minor = ReadVersionValue(text, L'M');
    const auto build = ReadVersionValue(text, L'B');
    const auto month = ReadVersionValue(text, L'R');
    const auto year = ReadVersionValue(text, L'Y');
    if (!major || !minor || !build || !month || !year) {
        m_major = m_minor = m_build = m_releaseMonth = m_releaseYear = -1;
        return false;
    }
    m_major = *major;
    m_minor = *minor;
    m_build = *build;
    m_releaseMonth = *month;
    m_releaseYear = *year;
    return true;
}

VersionDownload CUpdateInfo::Download(const std::wstring& productCode,
                                      std::function<bool()> isAborted) {
    const std::string path = "/download/online-update-" + WideToUtf8(productCode) + ".txt";
    const std::optional<CHttpResponse> response = DownloadFromMaker(path, std::move(isAborted));
    if (!response) return VersionDownload::kFailed;
    if (response->m_statusCode >= 400) {
        // An error page in place of the file holds no values; the check itself failed.
        ReadVersionText(L"");
        return VersionDownload::kFailed;
    }
    // The file is in a Windows code page; only its tags and digits matter.
    return ReadVersionText(DecodeText(response->m_body, "WINDOWS-1252")) ? VersionDownload::kRead
                                                                         : VersionDownload::kNoValues;
}

bool CUpdateInfo::DownloadVersionInfo(const std::wstring& productCode) {
    return Download(productCode) == VersionDownload::kRead;
}

bool CUpdateInfo::IsNewerThanProgram() const {
    if (m_major == -1 || m_minor == -1 || m_build == -1) return false;
    // 64 bits: a file may name any 32-bit number.
    const long long number = m_major * 10000LL + m_minor * 100LL + m_build;
    return number > kProgramVersionNumber;
}
