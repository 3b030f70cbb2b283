#pragma once

#include <string>
#include <string_view>

#include "core/project_settings.h"

// UI text of the message after a confirmed address that cannot be
// canonicalised, so that the project keeps its old one.
constexpr int kAddressKeptText = 267;

// The website editor's two values.
struct CEditWebsiteModel {
    std::wstring m_designation;
    std::wstring m_location;

    // What Ok does to the typed values: the designation stays as typed but
    // for its line breaks, which become blanks; the address is cleaned by
    // CleanWebsiteLocation.
    void Confirm();

    // The address trimmed, with ">", "<" and double quotes escaped, and
    // "https://" put in front unless it begins with http:// or https:// (any case).
    static std::wstring CleanWebsiteLocation(std::wstring_view location);
};

// Takes the editor's confirmed values into a project: the name as it is, the
// address canonicalised. False when the address cannot be canonicalised: the
// project then keeps its old address.
bool TakeWebsiteValues(CProjectSettings& project, const CEditWebsiteModel& values);

// The message shown when TakeWebsiteValues kept the old address (caption: UI
// text 108, "Edit Website").
std::wstring AddressKeptMessage(const std::wstring& location);
