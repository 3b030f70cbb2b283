/*
 * Reads start and end tags with a state machine that follows HTML's tokenizer, and looks up their
 * attributes by lower-case name. ReadStartTag and ReadEndTag check the opening characters and hand
 * the name's first index to ReadTagFrom. ReadTagFrom fills a CStartTag with views into the text:
 * the name, each attribute's name and raw value, the index after ">" and whether "/" came just
 * before it. Find and Value search those attributes in written order, so the first of a repeated
 * name wins. Value alone decodes character references, into a new string on each call.
 */
#include "html/start_tag.h"

#include "html/character_references.h"
#include "html/tag_ends.h"

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

namespace {

// The reader's states, named as HTML's tokenizer names them.
enum class CState {
    kTagName,
    kBeforeAttributeName,
    kAttributeName,
    kAfterAttributeName,
    kBeforeAttributeValue,
    kQuotedValue,
    kUnquotedValue,
    kAfterQuotedValue,
    kSelfClosing,
};

}  // namespace

// Only A to Z is folded, and only on name's side. EqualsAsciiNoCase(L"HREF", L"href") is true, but
// with the arguments swapped it is false, so lowerName must already be lower case.
bool EqualsAsciiNoCase(std::wstring_view name, std::wstring_view lowerName) {
    if (name.size() != lowerName.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        wchar_t c = name[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lowerName[i])
            return false;
    }
    return true;
}

// A linear scan in written order: for href="a" HREF="b", Find(L"href") returns the attribute
// holding a.
const CTagAttribute* CStartTag::Find(std::wstring_view lowerName) const {
    for (const CTagAttribute& attribute : attributes) {
        if (EqualsAsciiNoCase(attribute.name, lowerName))
            return &attribute;
    }
    return nullptr;
}

std::optional<std::wstring> CStartTag::Value(std::wstring_view lowerName) const {
    const CTagAttribute* attribute = Find(lowerName);
    if (attribute == nullptr)
        return std::nullopt;
    return DecodeHtmlReferences(attribute->value, CReferenceContext::kAttributeValue);
}

bool StartsStartTag(std::wstring_view text, size_t at) {
    // The bounds check comes first, so a "<" that is the text's last character never reads past
    // the end.
    return at + 1 < text.size() && text[at] == L'<' && IsAsciiLetter(text[at + 1]);
}

namespace {

// Reads a tag whose name begins at text[from], up to its ">".
bool ReadTagFrom(std::wstring_view text, size_t from, CStartTag& tag) {
    // Clearing keeps the vector's capacity, so reading many tags into one CStartTag reuses its
    // storage; end is set only once ">" is reached.
    tag.attributes.clear();
    tag.selfClosing = false;
    CState state = CState::kTagName;
    size_t nameStart = from;
    size_t valueStart = 0;
    wchar_t quote = 0;
    // Adds an attribute with a placeholder name, which kAttributeName replaces once the name ends.
    // nameStart, first the tag name's start, is reused for each attribute name.
    const auto openAttribute = [&](size_t i) {
        tag.attributes.push_back({text.substr(i, 0), {}});
        nameStart = i;
    };
    const auto closeValue = [&](size_t i) {
        tag.attributes.back().value = text.substr(valueStart, i - valueStart);
    };
    for (size_t i = from; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (state) {
            case CState::kTagName:
                if (IsHtmlSpace(c) || c == L'/' || c == L'>') {
                    tag.name = text.substr(nameStart, i - nameStart);
                    state = c == L'/' ? CState::kSelfClosing : CState::kBeforeAttributeName;
                    if (c == L'>') {
                        tag.end = i + 1;
                        return true;
                    }
                }
                break;
            case CState::kBeforeAttributeName:
                if (IsHtmlSpace(c))
                    break;
                if (c == L'/') {
                    state = CState::kSelfClosing;
                } else if (c == L'>') {
                    tag.end = i + 1;
                    return true;
                } else {
                    // An "=" here begins a name, as the tokenizer takes it.
                    openAttribute(i);
                    state = CState::kAttributeName;
                }
                break;
            case CState::kAttributeName:
                if (IsHtmlSpace(c) || c == L'/' || c == L'>' || c == L'=') {
                    tag.attributes.back().name = text.substr(nameStart, i - nameStart);
                    if (c == L'>') {
                        tag.end = i + 1;
                        return true;
                    }
                    // "=" leads to a value. A blank leaves the attribute valueless unless "="
                    // follows, as in a = "x".
                    state = c == L'/'   ? CState::kSelfClosing
                            : c == L'=' ? CState::kBeforeAttributeValue
                                        : CState::kAfterAttributeName;
                }
                break;
            case CState::kAfterAttributeName:
                if (IsHtmlSpace(c))
                    break;
                if (c == L'/') {
                    state = CState::kSelfClosing;
                } else if (c == L'=') {
                    state = CState::kBeforeAttributeValue;
                } else if (c == L'>') {
                    tag.end = i + 1;
                    return true;
                } else {
                    openAttribute(i);
                    state = CState::kAttributeName;
                }
                break;
            case CState::kBeforeAttributeValue:
                if (IsHtmlSpace(c))
                    break;
                if (c == L'"' || c == L'\'') {
                    quote = c;
                    valueStart = i + 1;
                    state = CState::kQuotedValue;
                } else if (c == L'>') {
                    // With "=" straight before ">", closeValue never runs, so the attribute's
                    // value stays empty.
                    tag.end = i + 1;
                    return true;
                } else {
                    valueStart = i;
                    state = CState::kUnquotedValue;
                }
                break;
            case CState::kQuotedValue:
                // A value, an address full of blanks among them, runs to its quote.
                i = text.find(quote, i);
                // With no closing quote the text ends inside the tag, and the whole tag is
                // rejected.
                if (i == std::wstring_view::npos)
                    return false;
                closeValue(i);
                state = CState::kAfterQuotedValue;
                break;
            case CState::kUnquotedValue:
                if (IsHtmlSpace(c) || c == L'>') {
                    closeValue(i);
                    if (c == L'>') {
                        tag.end = i + 1;
                        return true;
                    }
                    state = CState::kBeforeAttributeName;
                }
                break;
            case CState::kAfterQuotedValue:
            case CState::kSelfClosing:
                if (c == L'>') {
                    tag.selfClosing = state == CState::kSelfClosing;
                    tag.end = i + 1;
                    return true;
                }
                if (state == CState::kAfterQuotedValue && c == L'/') {
                    state = CState::kSelfClosing;
                } else if (!IsHtmlSpace(c) || state == CState::kSelfClosing) {
                    // Anything else begins the next attribute (a "/" not
                    // before ">" is passed over).
                    state = CState::kBeforeAttributeName;
                    // Stepping back makes the loop read this character again in
                    // kBeforeAttributeName. In a="1"b="2", the b right after the quote opens
                    // attribute b.
                    --i;
                } else {
                    state = CState::kBeforeAttributeName;
                }
                break;
        }
    }
    // Reached when the text ends before the tag's ">".
    return false;
}

}  // namespace

bool ReadStartTag(std::wstring_view text, size_t at, CStartTag& tag) {
    return StartsStartTag(text, at) && ReadTagFrom(text, at + 1, tag);
}

bool ReadEndTag(std::wstring_view text, size_t at, CStartTag& tag) {
    // The name is read from at + 2, after "</". The same CStartTag fields are filled, and nothing
    // in them marks an end tag.
    return at + 2 < text.size() && text[at] == L'<' && text[at + 1] == L'/' &&
           IsAsciiLetter(text[at + 2]) && ReadTagFrom(text, at + 2, tag);
}
