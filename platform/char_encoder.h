#pragma once

#include <string>

#include "platform/iconv_handle.h"

// Text into an iconv charset one character at a time, the shift state of a
// stateful charset (ISO-2022-JP) kept from one character to the next.
class CCharEncoder {
public:
    explicit CCharEncoder(const char* iconvName) : m_cd(iconvName, "WCHAR_T") {}
    bool IsOpen() const { return m_cd.IsOpen(); }

    // Appends the character's bytes; false, with nothing appended, when the
    // charset has no such character.
    bool Append(wchar_t c, std::string& out);
    // Appends what brings the charset back to its initial state.
    void Finish(std::string& out);

private:
    CIconvHandle m_cd;
};
