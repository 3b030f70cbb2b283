#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

// The facts of an HTML page as a browser reads them from its html element
// and its head: each is none when the page does not give it. The head ends
// where a browser's tree builder, with scripts on, ends it (html/head_walker.h).
// Contents of template, svg and math, and of a noscript in the head, count
// for nothing.
struct CPageFacts {
    // The html element's lang value, lower-cased.
    std::optional<std::wstring> language;
    // The first title element's text, in its stored form (html/page_title.h).
    std::optional<std::wstring> title;
    // The last canonical link element's href.
    std::optional<std::wstring> canonical;
    // The last META charset, else the first charset of a Content-Type
    // declaration, lower-cased.
    std::optional<std::wstring> charset;
    // The contents of the last META description, keywords, robots and refresh.
    std::optional<std::wstring> description;
    std::optional<std::wstring> keywords;
    std::optional<std::wstring> metaRobots;
    std::optional<std::wstring> metaRefresh;
    // The head holds a JSON-LD script.
    bool hasJsonLd = false;
};

// Reads the facts of the page text; false, with what was read until then, when
// abort was raised meanwhile.
bool ReadPageFacts(std::wstring_view pageText, const std::atomic<bool>& abort, CPageFacts& facts);
