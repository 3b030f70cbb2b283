#include "platform/text_encoder.h"

#include <array>
#include <cerrno>

#include "platform/iconv_handle.h"
#include "platform/unicode.h"

namespace {

struct CCharsetTarget {
    std::string_view name;
    const char* iconvName;
    std::string_view byteOrderMark;
};

// Where the common Windows code page differs from the plain standard (Shift JIS,
// GB 2312, KS C 5601, Big5), its superset is taken, as files from there expect.
constexpr std::array<CCharsetTarget, 38> kTargets = {{
    {"us-ascii", "ASCII", ""},
    {"unicode", "UTF-16LE", "\xFF\xFE"},
    {"utf-8", "UTF-8", "\xEF\xBB\xBF"},
    {"iso-8859-1", "ISO-8859-1", ""},
    {"iso-8859-2", "ISO-8859-2", ""},
    {"iso-8859-3", "ISO-8859-3", ""},
    {"iso-8859-4", "ISO-8859-4", ""},
    {"iso-8859-5", "ISO-8859-5", ""},
    {"iso-8859-6", "ISO-8859-6", ""},
    {"iso-8859-7", "ISO-8859-7", ""},
    {"iso-8859-8", "ISO-8859-8", ""},
    {"iso-8859-9", "ISO-8859-9", ""},
    {"iso-8859-13", "ISO-8859-13", ""},
    {"iso-8859-15", "ISO-8859-15", ""},
    {"windows-874", "CP874", ""},
    {"windows-1250", "CP1250", ""},
    {"windows-1251", "CP1251", ""},
    {"windows-1252", "CP1252", ""},
    {"windows-1253", "CP1253", ""},
    {"windows-1254", "CP1254", ""},
    {"windows-1255", "CP1255", ""},
    {"windows-1256", "CP1256", ""},
    {"windows-1257", "CP1257", ""},
    {"windows-1258", "CP1258", ""},
    {"utf-7", "UTF-7", ""},
    {"utf-32", "UTF-32LE", std::string_view("\xFF\xFE\x00\x00", 4)},
    {"utf-32be", "UTF-32BE", std::string_view("\x00\x00\xFE\xFF", 4)},
    {"shift_jis", "CP932", ""},
    {"gb2312", "CP936", ""},
    {"ks_c_5601-1987", "CP949", ""},
    {"big5", "CP950", ""},
    {"iso-2022-jp", "ISO-2022-JP", ""},
    {"iso-2022-kr", "ISO-2022-KR", ""},
    {"euc-jp", "EUC-JP", ""},
    {"euc-kr", "EUC-KR", ""},
    {"cp875", "IBM875", ""},
    {"koi8-r", "KOI8-R", ""},
    {"koi8-u", "KOI8-U", ""},
}};

const CCharsetTarget* FindTarget(std::string_view charset) {
    for (const CCharsetTarget& target : kTargets) {
        if (target.name.size() != charset.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < charset.size() && same; ++i) {
            same = ToLowerChar(static_cast<unsigned char>(charset[i])) ==
                   static_cast<wchar_t>(static_cast<unsigned char>(target.name[i]));
        }
        if (same)
            return &target;
    }
    return nullptr;
}

// One iconv conversion from text into a charset.
class CIconv {
public:
    explicit CIconv(const char* to) : m_cd(to, "WCHAR_T") {}
    bool IsOpen() const { return m_cd.IsOpen(); }

    // Converts the whole text; a character the target cannot take is fed
    // through the same conversion as "?", so stateful charsets stay in step.
    void Convert(std::wstring_view text, std::string& out) {
        static const wchar_t kQuestionMark = L'?';
        const char* in = reinterpret_cast<const char*>(text.data());
        size_t inLeft = text.size() * sizeof(wchar_t);
        while (inLeft > 0) {
            if (Step(&in, &inLeft, out))
                continue;
            // An unconvertible character: skip it and write the substitute.
            in += sizeof(wchar_t);
            inLeft -= sizeof(wchar_t);
            const char* mark = reinterpret_cast<const char*>(&kQuestionMark);
            size_t markLeft = sizeof(wchar_t);
            Step(&mark, &markLeft, out);
        }
        Step(nullptr, nullptr, out);  // back to the initial shift state
    }

private:
    // Converts until the input is used up or a character fails; false on failure.
    bool Step(const char** in, size_t* inLeft, std::string& out) {
        char buffer[16384];
        while (true) {
            char* next = buffer;
            size_t room = sizeof(buffer);
            const size_t result = iconv(m_cd.Get(), const_cast<char**>(in), inLeft, &next, &room);
            out.append(buffer, static_cast<size_t>(next - buffer));
            if (result != static_cast<size_t>(-1))
                return true;
            if (errno == E2BIG)
                continue;
            return false;
        }
    }

    CIconvHandle m_cd;
};

}  // namespace

std::optional<std::string> EncodeInCharset(std::wstring_view text, std::string_view charset) {
    const CCharsetTarget* target = FindTarget(charset);
    if (!target)
        return std::nullopt;
    CIconv conversion(target->iconvName);
    if (!conversion.IsOpen())
        return std::nullopt;
    std::string out(target->byteOrderMark);
    out.reserve(text.size() * 2 + out.size());
    conversion.Convert(text, out);
    return out;
}

std::string EncodeAnsi(std::wstring_view text) {
    // UTF-8 holds every character; an unpaired surrogate becomes U+FFFD.
    return WideToUtf8(text);
}
