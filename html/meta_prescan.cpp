#include "html/meta_prescan.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "html/meta_content_charset.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view lowerPrefix) {
    if (text.size() - at < lowerPrefix.size())
        return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (LowerAscii(text[at + i]) != lowerPrefix[i])
            return false;
    }
    return true;
}

struct Attribute {
    std::string name;
    std::string value;
};

// Reads bytes as the standard's "get an attribute" does, from a position
// that it moves past what it read. Names and values come lowered.
class CAttributeReader {
public:
    CAttributeReader(std::string_view bytes, size_t& position)
        : m_bytes(bytes), m_position(position) {}

    // The next attribute; nothing at a ">" or at the end of the bytes.
    std::optional<Attribute> Next() {
        while (!AtEnd() && (IsSpace(Byte()) || Byte() == '/'))
            ++m_position;
        if (AtEnd() || Byte() == '>')
            return std::nullopt;
        Attribute attribute;
        // The name runs to "=", white space, "/" or ">"; a leading "=" is part of it.
        while (true) {
            if (AtEnd())
                return std::nullopt;
            const char c = Byte();
            if (c == '=' && !attribute.name.empty())
                break;
            if (IsSpace(c)) {
                SkipSpaces();
                if (AtEnd())
                    return std::nullopt;
                if (Byte() != '=')
                    return attribute;
                break;
            }
            if (c == '/' || c == '>')
                return attribute;
            attribute.name += LowerAscii(c);
            ++m_position;
        }
        ++m_position;  // past "="
        return ReadValue(std::move(attribute));
    }

private:
    // The value after "=" and the blanks that follow it.
    std::optional<Attribute> ReadValue(Attribute attribute) {
        SkipSpaces();
        if (AtEnd())
            return std::nullopt;
        const char first = Byte();
        if (first == '"' || first == '\'') {
            for (++m_position; !AtEnd(); ++m_position) {
                if (Byte() == first) {
                    ++m_position;
                    return attribute;
                }
                attribute.value += LowerAscii(Byte());
            }
            return std::nullopt;
        }
        if (first == '>')
            return attribute;
        for (; !AtEnd(); ++m_position) {
            if (IsSpace(Byte()) || Byte() == '>')
                return attribute;
            attribute.value += LowerAscii(Byte());
        }
        return std::nullopt;
    }

    bool AtEnd() const { return m_position >= m_bytes.size(); }
    char Byte() const { return m_bytes[m_position]; }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(Byte()))
            ++m_position;
    }

    std::string_view m_bytes;
    size_t& m_position;
};

// The encoding a META element's attributes declare, reading them from just
// after "<meta" and its following blank or "/"; position ends after them.
std::optional<WebEncoding> EncodingOfMetaAttributes(std::string_view bytes, size_t& position) {
    CAttributeReader reader(bytes, position);
    std::vector<std::string> seen;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    std::optional<WebEncoding> charset;
    bool charsetFailed = false;
    while (std::optional<Attribute> attribute = reader.Next()) {
        // Only the first of attributes with one name counts.
        if (std::find(seen.begin(), seen.end(), attribute->name) != seen.end())
            continue;
        seen.push_back(attribute->name);
        if (attribute->name == "http-equiv") {
            if (attribute->value == "content-type")
                gotPragma = true;
        } else if (attribute->name == "content") {
            if (!charset && !charsetFailed) {
                if (auto found = EncodingOfMetaContent(attribute->value)) {
                    charset = found;
                    needPragma = true;
                }
            }
        } else if (attribute->name == "charset") {
            charset = EncodingOfLabel(attribute->value);
            charsetFailed = !charset;
            needPragma = false;
        }
    }
    if (!needPragma || (*needPragma && !gotPragma) || !charset)
        return std::nullopt;
    return EncodingOfMetaDeclaration(*charset);
}

// The position of the end of the first "-->" whose dashes come after the
// "<!" at start; the end of the bytes when there is none.
size_t AfterComment(std::string_view bytes, size_t start) {
    const size_t close = bytes.find("-->", start + 2);
    return close == std::string_view::npos ? bytes.size() : close + 3;
}

}  // namespace

WebEncoding EncodingOfMetaDeclaration(WebEncoding declared) {
    // A page whose bytes a META can be read from is no UTF-16.
    if (declared == WebEncoding::kUtf16Be || declared == WebEncoding::kUtf16Le)
        return WebEncoding::kUtf8;
    if (declared == WebEncoding::kXUserDefined)
        return WebEncoding::kWindows1252;
    return declared;
}

std::optional<WebEncoding> EncodingOfMetaContent(std::string_view content) {
    const std::optional<std::string_view> label = FindMetaContentCharset(content);
    return label ? EncodingOfLabel(*label) : std::nullopt;
}

std::optional<WebEncoding> PrescanEncoding(std::string_view bytes) {
    bytes = bytes.substr(0, kPrescanBytes);
    size_t position = 0;
    while (position < bytes.size()) {
        const size_t next = bytes.find('<', position);
        if (next == std::string_view::npos)
            break;
        position = next;
        if (bytes.substr(position).starts_with("<!--")) {
            position = AfterComment(bytes, position);
            continue;
        }
        if (StartsWithNoCase(bytes, position, "<meta") && position + 5 < bytes.size() &&
            (IsSpace(bytes[position + 5]) || bytes[position + 5] == '/')) {
            position += 6;
            if (auto encoding = EncodingOfMetaAttributes(bytes, position))
                return encoding;
            ++position;
            continue;
        }
        const size_t letterAt = position + (bytes.substr(position).starts_with("</") ? 2 : 1);
        if (letterAt < bytes.size() && IsAsciiLetter(bytes[letterAt])) {
            // Another tag: its name, then its attributes, read so that a ">"
            // in a quoted value does not end it.
            position = letterAt;
            while (position < bytes.size() && !IsSpace(bytes[position]) && bytes[position] != '>')
                ++position;
            CAttributeReader reader(bytes, position);
            while (reader.Next()) {
            }
            ++position;
            continue;
        }
        if (bytes.substr(position).starts_with("<!") || bytes.substr(position).starts_with("</") ||
            bytes.substr(position).starts_with("<?")) {
            const size_t close = bytes.find('>', position + 2);
            position = close == std::string_view::npos ? bytes.size() : close + 1;
            continue;
        }
        ++position;
    }
    return std::nullopt;
}
