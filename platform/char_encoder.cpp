#include "platform/char_encoder.h"

bool CCharEncoder::Append(wchar_t c, std::string& out) {
    char buffer[16];
    char* in = reinterpret_cast<char*>(&c);
    size_t inLeft = sizeof c;
    char* next = buffer;
    size_t room = sizeof buffer;
    if (iconv(m_cd.Get(), &in, &inLeft, &next, &room) == static_cast<size_t>(-1))
        return false;
    // A table with combining sequences (Big5-HKSCS) holds a letter back until
    // it knows the next character: each character stands alone here.
    if (iconv(m_cd.Get(), nullptr, nullptr, &next, &room) == static_cast<size_t>(-1))
        return false;
    out.append(buffer, static_cast<size_t>(next - buffer));
    return true;
}
