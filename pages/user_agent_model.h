#pragma once

#include <string>

// The five exclusive choices of the user-agent dialog.
enum class UserAgentChoice { kDesktop, kMobile, kGoogleBotDesktop, kGoogleBotMobile, kCustom };

// The user-agent dialog: one of the four built-in user agents ("N", "M", "GB",
// "GBM") or a text of the user's own.
class CUserAgentModel {
public:
    // Opens on a USERAGENT value: its built-in choice (exact codes), else the
    // custom choice with the value as its text.
    explicit CUserAgentModel(const std::wstring& userAgent);

    // A click on a choice: a built-in one empties the custom text. The dialog
    // then shows CustomText() again, dropping what was typed since.
    void Choose(UserAgentChoice choice);

    UserAgentChoice Choice() const { return m_choice; }
    const std::wstring& CustomText() const { return m_customText; }
    bool IsCustomTextEnabled() const { return m_choice == UserAgentChoice::kCustom; }

    // Ok with the field's text: the USERAGENT value, the custom text as typed
    // (not trimmed, line breaks as blanks) when the custom choice is set.
    std::wstring Confirm(const std::wstring& fieldText);

private:
    UserAgentChoice m_choice = UserAgentChoice::kCustom;
    std::wstring m_customText;
};

// The USERAGENT code of a built-in choice; empty for the custom one.
const wchar_t* UserAgentCode(UserAgentChoice choice);
