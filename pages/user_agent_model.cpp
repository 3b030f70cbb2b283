/*
 * Maps the user-agent dialog's state to and from the USERAGENT value. The constructor matches a
 * stored value against the built-in codes, Choose switches the choice, and Confirm turns the field
 * text into the value to store.
 */
#include "pages/user_agent_model.h"

#include "platform/unicode.h"

namespace {

// kCustom is left out, so its empty code is never matched; an empty value opens as the custom
// choice with empty text.
constexpr UserAgentChoice kBuiltIn[] = {UserAgentChoice::kDesktop, UserAgentChoice::kMobile,
                                        UserAgentChoice::kGoogleBotDesktop,
                                        UserAgentChoice::kGoogleBotMobile};

}  // namespace

const wchar_t* UserAgentCode(UserAgentChoice choice) {
    switch (choice) {
        case UserAgentChoice::kDesktop:
            return L"N";
        case UserAgentChoice::kMobile:
            return L"M";
        case UserAgentChoice::kGoogleBotDesktop:
            return L"GB";
        case UserAgentChoice::kGoogleBotMobile:
            return L"GBM";
        case UserAgentChoice::kCustom:
            break;
    }
    // Reached only for kCustom, which has no code.
    return L"";
}

CUserAgentModel::CUserAgentModel(const std::wstring& userAgent) {
    for (UserAgentChoice choice : kBuiltIn) {
        if (userAgent == UserAgentCode(choice)) {
            Choose(choice);
            return;
        }
    }
    Choose(UserAgentChoice::kCustom);
    m_customText = userAgent;
}

void CUserAgentModel::Choose(UserAgentChoice choice) {
    m_choice = choice;
    if (choice != UserAgentChoice::kCustom)
        m_customText.clear();
}

std::wstring CUserAgentModel::Confirm(const std::wstring& fieldText) {
    // The field text is kept even for a built-in choice, but only the custom choice returns it.
    m_customText = fieldText;
    // The text is sent as one header line.
    BlankOutLineBreaks(m_customText);
    if (m_choice != UserAgentChoice::kCustom)
        return UserAgentCode(m_choice);
    return m_customText;
}
