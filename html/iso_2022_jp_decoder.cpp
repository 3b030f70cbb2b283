#include "html/iso_2022_jp_decoder.h"

#include <optional>

#include "html/encoding_indexes.h"

namespace {

enum class State { kAscii, kRoman, kKatakana, kLeadByte, kTrailByte, kEscapeStart, kEscape };

constexpr unsigned char kEscapeByte = 0x1B;
constexpr char32_t kNone = 0x110000;

// The state an escape sequence "ESC lead byte" switches to; none for others.
std::optional<State> StateOfEscape(unsigned char lead, unsigned char byte) {
    if (lead == '(' && byte == 'B')
        return State::kAscii;
    if (lead == '(' && byte == 'J')
        return State::kRoman;
    if (lead == '(' && byte == 'I')
        return State::kKatakana;
    if (lead == '$' && (byte == '@' || byte == 'B'))
        return State::kLeadByte;
    return std::nullopt;
}

// The character of a byte read in one of the states of single bytes, or kNone.
char32_t CharacterIn(State state, unsigned char byte) {
    const bool isPlain = byte < 0x80 && byte != 0x0E && byte != 0x0F;
    switch (state) {
        case State::kAscii:
            return isPlain ? byte : kNone;
        case State::kRoman:
            if (byte == 0x5C)
                return 0xA5;
            if (byte == 0x7E)
                return 0x203E;
            return isPlain ? byte : kNone;
        case State::kKatakana:
            return byte >= 0x21 && byte <= 0x5F ? 0xFF61 - 0x21 + byte : kNone;
        default:
            return kNone;
    }
}

// The decoder's state between bytes; every byte is read once, but for the
// one or two bytes after an ESC that begin no escape sequence.
class CIso2022JpReader {
public:
    explicit CIso2022JpReader(std::string_view bytes)
        : m_bytes(bytes), m_text(bytes.size(), L'\0'), m_out(m_text.data()) {}

    std::wstring Read() {
        while (m_at < m_bytes.size()) {
            if (m_state == State::kAscii)
                CopyAsciiRunWithoutEscapes();
            if (m_at < m_bytes.size())
                ReadByte(static_cast<unsigned char>(m_bytes[m_at++]));
        }
        ReadEnd();
        m_text.resize(static_cast<size_t>(m_out - m_text.data()));
        return std::move(m_text);
    }

private:
    void Put(char32_t c) { *m_out++ = c == kNone ? L'\uFFFD' : static_cast<wchar_t>(c); }

    // Plain ASCII in the ASCII state, up to the next byte that is not.
    void CopyAsciiRunWithoutEscapes() {
        const wchar_t* const outStart = m_out;
        for (; m_at < m_bytes.size(); ++m_at) {
            const auto byte = static_cast<unsigned char>(m_bytes[m_at]);
            if (byte >= 0x80 || byte == kEscapeByte || byte == 0x0E || byte == 0x0F)
                break;
            *m_out++ = byte;
        }
        if (m_out != outStart)
            m_isAfterEscape = false;
    }

    void ReadByte(unsigned char byte) {
        if (byte == kEscapeByte && m_state != State::kEscapeStart && m_state != State::kEscape) {
            // An escape in the middle of a pair ends the pair with an error.
            if (m_state == State::kTrailByte)
                Put(kNone);
            m_state = State::kEscapeStart;
            return;
        }
        switch (m_state) {
            case State::kEscapeStart:
                if (byte == '$' || byte == '(') {
                    m_lead = byte;
                    m_state = State::kEscape;
                } else {
                    BreakEscape(1);
                }
                return;
            case State::kEscape:
                ReadEscapeEnd(byte);
                return;
            case State::kLeadByte:
                m_isAfterEscape = false;
                if (byte >= 0x21 && byte <= 0x7E) {
                    m_lead = byte;
                    m_state = State::kTrailByte;
                } else {
                    Put(kNone);
                }
                return;
            case State::kTrailByte:
                m_state = State::kLeadByte;
                if (byte >= 0x21 && byte <= 0x7E) {
                    const uint16_t c = Jis0208Index()[(m_lead - 0x21) * 94 + byte - 0x21];
                    Put(c != 0 ? c : kNone);
                } else {
                    Put(kNone);
                }
                return;
            default:
                m_isAfterEscape = false;
                Put(CharacterIn(m_state, byte));
                return;
        }
    }

    void ReadEscapeEnd(unsigned char byte) {
        const std::optional<State> next = StateOfEscape(m_lead, byte);
        if (!next) {
            BreakEscape(2);
            return;
        }
        m_state = m_outputState = *next;
        // Two escape sequences in a row are an error.
        if (m_isAfterEscape)
            Put(kNone);
        m_isAfterEscape = true;
    }

    // An ESC that begins no escape sequence is the error; the bytes read
    // after it are read again in the state before it.
    void BreakEscape(size_t bytesAfterEscape) {
        m_at -= bytesAfterEscape;
        m_isAfterEscape = false;
        m_state = m_outputState;
        Put(kNone);
    }

    // A pair or an escape sequence cut off by the end.
    void ReadEnd() {
        if (m_state == State::kEscape) {
            // The byte after the ESC is read again, and may begin a pair
            // that the end cuts off in turn.
            BreakEscape(0);
            m_at = m_bytes.size() - 1;
            ReadByte(static_cast<unsigned char>(m_bytes[m_at++]));
            if (m_state == State::kTrailByte)
                Put(kNone);
        } else if (m_state == State::kTrailByte || m_state == State::kEscapeStart) {
            Put(kNone);
        }
    }

    std::string_view m_bytes;
    std::wstring m_text;
    wchar_t* m_out;
    size_t m_at = 0;
    State m_state = State::kAscii;
    State m_outputState = State::kAscii;
    unsigned char m_lead = 0;
    bool m_isAfterEscape = false;
};

}  // namespace

std::wstring DecodeIso2022Jp(std::string_view bytes) {
    return CIso2022JpReader(bytes).Read();
}
