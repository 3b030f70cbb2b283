#pragma once

#include <iconv.h>

// Owns one iconv conversion descriptor; not open when iconv knows either
// charset or the pair not.
class CIconvHandle {
public:
    CIconvHandle(const char* toCharset, const char* fromCharset)
        : m_handle(iconv_open(toCharset, fromCharset)) {}
    ~CIconvHandle() {
        if (IsOpen())
            iconv_close(m_handle);
    }
    CIconvHandle(const CIconvHandle&) = delete;
    CIconvHandle& operator=(const CIconvHandle&) = delete;

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_handle; }

private:
    iconv_t m_handle;
};
