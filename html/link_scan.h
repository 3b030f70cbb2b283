#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/encoding_labels.h"

class CWrittenLinks;

// The link scans of a page's text: HTML and CSS links, and the url() values of
// an HTML page's head. Each appends the links it finds, through the found-link
// gate and each once, to a found-link list that may already hold others.

// What steers one page's scans: the stop flag, raised from another thread, that
// ends them early; the BLACKLIST entries of the project; and, when given, the
// list that keeps every value as found for the page's copies; the encoding the
// page was read in, which the queries of its links are written in.
struct CLinkScanOptions {
    const std::atomic<bool>& abort;
    const std::vector<std::wstring>& blacklist;
    CWrittenLinks* written = nullptr;
    WebEncoding encoding = WebEncoding::kUtf8;
};

// What an HTML page's scan found besides its links.
struct CHtmlLinkFacts {
    // The href of the page's first base element as written; none without one.
    std::optional<std::wstring> baseHref;
    // That href resolved against the page's address; empty when there is none
    // or it cannot be resolved.
    std::wstring linkBase;
    bool hasJsonLd = false;
    // The address a browser takes from the href of the page's last canonical
    // link element (BrowserUrlValue); none without one.
    std::optional<std::wstring> canonical;
};

// Scans an HTML page at pageUri, passing over what a browser reads as text
// (comments, the contents of title, textarea, style and the like); relative
// links resolve against its base element.
CHtmlLinkFacts ExtractHtmlLinks(std::wstring_view pageText, std::wstring_view pageUri,
                                const CLinkScanOptions& options, std::vector<std::wstring>& links);

// Adds the url() values of a style sheet at pageUri.
void ExtractCssLinks(std::wstring_view cssText, std::wstring_view pageUri,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links);

// Adds the url() values between the page's first "<head>" and the first
// "</head>" after it, from that text with scripts and comments removed;
// relative ones resolve against linkBase.
void ExtractHeadUrls(std::wstring_view pageText, std::wstring_view linkBase,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links);

// Adds the links another address's copy of the same content was found to
// hold, resolved against linkBase, this page's base, their queries in the
// encoding the copy was read in.
void AddWrittenLinks(const CWrittenLinks& written, std::wstring_view linkBase,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links);
