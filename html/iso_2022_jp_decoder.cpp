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

// The character of a byte read in one of the character states, or kNone.
char32_t CharacterIn(State state, unsigned char byte) {
    switch (state) {
        case State::kAscii:
            return byte < 0x80 && byte != 0x0E && byte != 0x0F ? byte : kNone;
        case State::kRoman:
            if (byte == 0x5C)
                return 0xA5;
            if (byte == 0x7E)
                return 0x203E;
            return byte < 0x80 && byte != 0x0E && byte != 0x0F ? byte : kNone;
        case State::kKatakana:
            return byte >= 0x21 && byte <= 0x5F ? 0xFF61 - 0x21 + byte : kNone;
        default:
            return kNone;
    }
}

}  // namespace

std::wstring DecodeIso2022Jp(std::string_view bytes) {
    const std::vector<uint16_t>& jis0208 = Jis0208Index();
    std::wstring text;
    text.reserve(bytes.size());
    State state = State::kAscii;
    State outputState = State::kAscii;
    unsigned char lead = 0;
    // Whether the last thing read was an escape sequence: two in a row are an error.
    bool isAfterEscape = false;
    const auto error = [&text] { text += L'\uFFFD'; };
    size_t i = 0;
    while (true) {
        if (i == bytes.size()) {
            // "ESC $" or "ESC (" cut off: the escape is the error, the byte after it is read again.
            if (state == State::kEscape) {
                --i;
                isAfterEscape = false;
                state = outputState;
                error();
                continue;
            }
            // A pair or an escape cut off.
            if (state == State::kTrailByte || state == State::kEscapeStart)
                error();
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        if (byte == kEscapeByte && state != State::kEscapeStart && state != State::kEscape) {
            // An escape in the middle of a pair ends the pair with an error.
            if (state == State::kTrailByte)
                error();
            state = State::kEscapeStart;
            continue;
        }
        switch (state) {
            case State::kEscapeStart:
                if (byte == '$' || byte == '(') {
                    lead = byte;
                    state = State::kEscape;
                    continue;
                }
                --i;
                break;
            case State::kEscape:
                if (const std::optional<State> next = StateOfEscape(lead, byte)) {
                    state = outputState = *next;
                    if (isAfterEscape)
                        error();
                    isAfterEscape = true;
                    continue;
                }
                // The escape alone is the error; the two bytes after it are read again.
                i -= 2;
                break;
            case State::kLeadByte:
                isAfterEscape = false;
                if (byte >= 0x21 && byte <= 0x7E) {
                    lead = byte;
                    state = State::kTrailByte;
                } else {
                    error();
                }
                continue;
            case State::kTrailByte: {
                state = State::kLeadByte;
                const bool isTrail = byte >= 0x21 && byte <= 0x7E;
                const uint16_t c = isTrail ? jis0208[(lead - 0x21) * 94 + byte - 0x21] : 0;
                if (c != 0)
                    text += static_cast<wchar_t>(c);
                else
                    error();
                continue;
            }
            default: {
                isAfterEscape = false;
                const char32_t c = CharacterIn(state, byte);
                if (c != kNone)
                    text += static_cast<wchar_t>(c);
                else
                    error();
                continue;
            }
        }
        // A broken escape sequence: back to the state before it.
        isAfterEscape = false;
        state = outputState;
        error();
    }
    return text;
}
