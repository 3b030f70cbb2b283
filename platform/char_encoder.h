#pragma once

#include <string>

#include "platform/iconv_handle.h"

// Text into an iconv charset one character at a time.
class CCharEncoder {
public:
    explicit CCharEncoder(const char* iconvName) : m_cd(iconvName, "WCHAR_T") {}
    bool IsOpen() const { return m_cd.IsOpen(); }

    // Appends the character's bytes; false, with nothing appended, when the
    // charset has no such character.
    bool Append(wchar_t c, std::string& out);

private:
    CIconvHandle m_cd;
};
