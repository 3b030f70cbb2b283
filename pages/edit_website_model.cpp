#include "pages/edit_website_model.h"

#include "core/text_functions.h"
#include "core/ui_text.h"
#include "platform/unicode.h"

std::wstring CEditWebsiteModel::CleanWebsiteLocation(std::wstring_view location) {
    std::wstring clean = TrimCopy(location);
    ReplaceAll(clean, L">", L"%3E");
    ReplaceAll(clean, L"<", L"%3C");
    ReplaceAll(clean, L"\"", L"%22");
    if (!StartsWithNoCase(clean, L"http://") && !StartsWithNoCase(clean, L"https://")) {
        clean.insert(0, L"https://");
    }
    return clean;
}

void CEditWebsiteModel::Confirm() {
    // A pasted name keeps to one line, as the project file stores it.
    BlankOutLineBreaks(m_designation);
    m_location = CleanWebsiteLocation(m_location);
}

bool TakeWebsiteValues(CProjectSettings& project, const CEditWebsiteModel& values) {
    project.m_name = values.m_designation;
    std::wstring canonical = CanonicalizeUrl(values.m_location);
    // An empty start address would leave a project that cannot be crawled.
    if (canonical.empty())
        return false;
    project.m_uri = std::move(canonical);
    return true;
}

std::wstring AddressKeptMessage(const std::wstring& location) {
    return UiText(kAddressKeptText) + L" " + location;
}
