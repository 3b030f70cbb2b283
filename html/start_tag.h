#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One start tag read as HTML's tokenizer reads it: the element name up to
// white space, "/" or ">"; attribute names up to white space, "/", ">" or "=";
// values in double quotes, in single quotes (a ">" inside ends nothing) or
// unquoted up to white space or ">". Names compare without regard to ASCII
// letter case; of two attributes with one name the first counts, as in browsers.

// Whether two names are equal without regard to ASCII letter case; lowerName
// must be lower case.
bool EqualsAsciiNoCase(std::wstring_view name, std::wstring_view lowerName);

struct CTagAttribute {
    std::wstring_view name;   // as written
    std::wstring_view value;  // as written, without its quotes; empty when none is given
};

struct CStartTag {
    std::wstring_view name;  // the element name as written
    // Every attribute in the order written, repeated names included.
    std::vector<CTagAttribute> attributes;
    size_t end = 0;  // index just after the tag's ">"
    bool selfClosing = false;

    // Whether the element name is the given lower-case name.
    bool IsNamed(std::wstring_view lowerName) const {
        // Most names differ in length: no call for those.
        return name.size() == lowerName.size() && EqualsAsciiNoCase(name, lowerName);
    }
    // The same for a name written out, whose length is known without counting.
    template <size_t N>
    bool IsNamed(const wchar_t (&lowerName)[N]) const {
        return IsNamed(std::wstring_view(lowerName, N - 1));
    }
    // The first attribute of the given lower-case name; nullptr when absent.
    const CTagAttribute* Find(std::wstring_view lowerName) const;
    // That attribute's value with its character references decoded; nothing
    // when the tag has no such attribute.
    std::optional<std::wstring> Value(std::wstring_view lowerName) const;
};

// Whether the character is an ASCII letter, which begins every tag name.
bool IsAsciiLetter(wchar_t c);

// Whether a start tag begins at text[at]: "<" followed by an ASCII letter.
bool StartsStartTag(std::wstring_view text, size_t at);

// Reads the start tag that begins at text[at] into tag, reusing its storage;
// false when none begins there, or when the text ends inside it (a browser
// then drops the tag). Reads each character of the tag once.
bool ReadStartTag(std::wstring_view text, size_t at, CStartTag& tag);

// Reads the end tag ("</" and a letter) that begins at text[at] the same way:
// a browser reads attributes in an end tag too, and then drops them.
bool ReadEndTag(std::wstring_view text, size_t at, CStartTag& tag);
