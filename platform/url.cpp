#include "platform/url.h"

#include <algorithm>

#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

// Web schemes get the browsers' leniency (backslashes, a host always present, a path of at
// least "/"); file: gets the same apart from the host; any other scheme is hierarchical only
// when a "/" follows its colon, and opaque (mailto:, javascript:, tel:) otherwise.
enum class SchemeKind { kWeb, kFile, kOther };

// A URL or a relative reference cut into views of the cleaned input.
struct UrlParts {
    std::wstring_view scheme;  // without its ':'
    SchemeKind kind = SchemeKind::kOther;
    bool hasAuthority = false;
    std::wstring_view authority;
    std::wstring_view pathHead;  // the base's folder when a relative path is merged
    std::wstring_view path;
    bool hasQuery = false;
    std::wstring_view query;  // without its '?'
    bool hasFragment = false;
    std::wstring_view fragment;  // without its '#'
};

bool IsAsciiAlpha(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsSchemeChar(wchar_t c) {
    return IsAsciiAlpha(c) || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

// Browsers read a backslash as a slash in web and file addresses.
bool IsSlash(wchar_t c, SchemeKind kind) {
    return c == L'/' || (c == L'\\' && kind != SchemeKind::kOther);
}

bool StartsWithTwoSlashes(std::wstring_view text, SchemeKind kind) {
    return text.size() >= 2 && IsSlash(text[0], kind) && IsSlash(text[1], kind);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerChar(a[i]) != ToLowerChar(b[i]))
            return false;
    }
    return true;
}

SchemeKind KindOf(std::wstring_view scheme) {
    if (EqualsNoCase(scheme, L"http") || EqualsNoCase(scheme, L"https") ||
        EqualsNoCase(scheme, L"ftp")) {
        return SchemeKind::kWeb;
    }
    return EqualsNoCase(scheme, L"file") ? SchemeKind::kFile : SchemeKind::kOther;
}

// Trims the ends and, only when there are any, drops the tabs and line breaks that browsers
// remove from inside a URL (links wrapped across lines in the page source).
std::wstring_view CleanInput(std::wstring_view text, std::wstring& storage) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimSpace(text[begin]))
        ++begin;
    while (end > begin && IsTrimSpace(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
    // A plain loop: find_first_of searches the set of three for every character.
    if (std::none_of(text.begin(), text.end(),
                     [](wchar_t c) { return c == L'\t' || c == L'\r' || c == L'\n'; }))
        return text;
    storage.reserve(text.size());
    for (wchar_t c : text) {
        if (c != L'\t' && c != L'\r' && c != L'\n')
            storage += c;
    }
    return storage;
}

// Length of the scheme that starts the text, or 0 when it starts with none.
size_t SchemeLength(std::wstring_view text) {
    if (text.empty() || !IsAsciiAlpha(text[0]))
        return 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == L':')
            return i;
        if (!IsSchemeChar(text[i]))
            return 0;
    }
    return 0;
}

void SplitPathQueryFragment(std::wstring_view text, UrlParts& parts) {
    const size_t hash = text.find(L'#');
    if (hash != std::wstring_view::npos) {
        parts.hasFragment = true;
        parts.fragment = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    const size_t question = text.find(L'?');
    if (question != std::wstring_view::npos) {
        parts.hasQuery = true;
        parts.query = text.substr(question + 1);
        text = text.substr(0, question);
    }
    parts.path = text;
}

// Reads the authority, if any, and the path, query and fragment of the text after a scheme's
// colon, or of a protocol-relative reference.
void ParseHierarchical(std::wstring_view text, UrlParts& parts) {
    size_t i = 0;
    if (parts.kind == SchemeKind::kWeb) {
        // Browsers take any number of slashes before a web host, even none ("http:host").
        while (i < text.size() && IsSlash(text[i], parts.kind))
            ++i;
        parts.hasAuthority = true;
    } else if (StartsWithTwoSlashes(text, parts.kind)) {
        i = 2;
        parts.hasAuthority = true;
    }
    if (parts.hasAuthority) {
        size_t end = i;
        while (end < text.size() && text[end] != L'?' && text[end] != L'#' &&
               !IsSlash(text[end], parts.kind)) {
            ++end;
        }
        parts.authority = text.substr(i, end - i);
        i = end;
    }
    SplitPathQueryFragment(text.substr(i), parts);
}

// Parses an absolute URL whose scheme is schemeLength long; false for an opaque one.
bool ParseAbsolute(std::wstring_view text, size_t schemeLength, UrlParts& parts) {
    parts.scheme = text.substr(0, schemeLength);
    parts.kind = KindOf(parts.scheme);
    const std::wstring_view rest = text.substr(schemeLength + 1);
    if (parts.kind == SchemeKind::kOther && (rest.empty() || rest[0] != L'/'))
        return false;
    ParseHierarchical(rest, parts);
    return true;
}

// The port browsers leave out of an address of the scheme; empty when there is none.
std::wstring_view DefaultPort(std::wstring_view scheme) {
    if (EqualsNoCase(scheme, L"http"))
        return L"80";
    if (EqualsNoCase(scheme, L"https"))
        return L"443";
    return EqualsNoCase(scheme, L"ftp") ? L"21" : L"";
}

// The authority without its user info.
std::wstring_view HostAndPortOf(std::wstring_view authority) {
    const size_t at = authority.rfind(L'@');
    return at == std::wstring_view::npos ? authority : authority.substr(at + 1);
}

// True for a host with a bracket other than the two that enclose an IPv6
// literal, or with an empty literal.
bool HasStrayBracket(std::wstring_view host) {
    if (host.starts_with(L'[') && host.size() > 2 && host.ends_with(L']'))
        host = host.substr(1, host.size() - 2);
    // A plain loop: find_first_of searches the set for every character.
    return std::any_of(host.begin(), host.end(), [](wchar_t c) { return c == L'[' || c == L']'; });
}

// True for a host that is empty, holds a colon outside an IPv6 literal, or a
// bracket astray.
bool IsRefusedHost(std::wstring_view host) {
    return host.empty() ||
           (!host.starts_with(L'[') && host.find(L':') != std::wstring_view::npos) ||
           HasStrayBracket(host);
}

// Where the port's colon is in host and port, npos when there is none.
size_t PortColon(std::wstring_view hostAndPort) {
    const size_t colon = hostAndPort.rfind(L':');
    // A colon inside an IPv6 literal is part of the host.
    if (colon != std::wstring_view::npos &&
        hostAndPort.find(L']', colon) != std::wstring_view::npos)
        return std::wstring_view::npos;
    return colon;
}

// Appends host and port as browsers write them: the host's ASCII letters in lower case, the
// port as a number, left out when empty or the scheme's default. A port that is no number
// stays as written.
void AppendHostAndPort(std::wstring& out, std::wstring_view hostAndPort,
                       std::wstring_view defaultPort) {
    const size_t colon = PortColon(hostAndPort);
    const std::wstring_view host = hostAndPort.substr(0, colon);
    auto isHex = [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
    };
    for (size_t i = 0; i < host.size(); ++i) {
        // Characters kept as written go in one piece.
        size_t kept = i;
        while (kept < host.size() && host[kept] != L' ' && host[kept] != L'%' &&
               (host[kept] < L'A' || host[kept] > L'Z'))
            ++kept;
        out.append(host.substr(i, kept - i));
        i = kept;
        if (i == host.size())
            break;
        const wchar_t c = host[i];
        if (c == L' ') {
            out += L"%20";
        } else if (c == L'%' && i + 2 < host.size() && isHex(host[i + 1]) && isHex(host[i + 2])) {
            // An escape keeps its digits as written: it is no letter of the host.
            out += host.substr(i, 3);
            i += 2;
        } else {
            out += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
        }
    }
    if (colon == std::wstring_view::npos)
        return;
    std::wstring_view port = hostAndPort.substr(colon + 1);
    if (std::all_of(port.begin(), port.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        while (port.size() > 1 && port[0] == L'0')
            port.remove_prefix(1);
        if (port.empty() || port == defaultPort)
            return;
    }
    out += L':';
    AppendEscaped(out, port, UrlComponent::kOpaque);
}

// Appends user info and its "@": the first colon parts name from password,
// any later one is escaped as a browser escapes it.
void AppendUserInfo(std::wstring& out, std::wstring_view userInfo) {
    if (userInfo.empty())
        return;
    userInfo.remove_suffix(1);
    const size_t colon = userInfo.find(L':');
    AppendEscaped(out, userInfo.substr(0, colon), UrlComponent::kUserInfo);
    if (colon != std::wstring_view::npos) {
        out += L':';
        AppendEscaped(out, userInfo.substr(colon + 1), UrlComponent::kUserInfo);
    }
    out += L'@';
}

// Appends the authority; user info keeps its case, as browsers keep it.
void AppendAuthority(std::wstring& out, const UrlParts& parts) {
    // Hosts of other schemes are opaque to browsers and keep their case.
    if (parts.kind == SchemeKind::kOther) {
        AppendEscaped(out, parts.authority, UrlComponent::kOpaque);
        return;
    }
    const std::wstring_view hostAndPort = HostAndPortOf(parts.authority);
    AppendUserInfo(out, parts.authority.substr(0, parts.authority.size() - hostAndPort.size()));
    AppendHostAndPort(out, hostAndPort, DefaultPort(parts.scheme));
}

void AppendScheme(std::wstring& out, std::wstring_view scheme) {
    for (wchar_t c : scheme)
        out += ToLowerChar(c);
    out += L':';
}

// Resolves the "." and ".." segments of the path that runs from start to the end of the text,
// in place; a ".." above the root is dropped.
void RemoveDotSegments(std::wstring& text, size_t start) {
    const size_t end = text.size();
    size_t out = start;  // end of the resolved part, never past in
    size_t in = start;   // at the '/' that opens the next segment
    while (in < end) {
        size_t next = text.find(L'/', in + 1);
        if (next == std::wstring::npos)
            next = end;
        const std::wstring_view segment(text.data() + in + 1, next - in - 1);
        const bool isLast = next == end;
        if (segment == L"." || segment == L"..") {
            if (segment == L"..") {
                while (out > start && text[--out] != L'/') {
                }
            }
            // "a/b/.." names the folder a/, so the final slash stays.
            if (isLast)
                text[out++] = L'/';
        } else {
            if (out != in)
                std::copy(text.begin() + in, text.begin() + next, text.begin() + out);
            out += next - in;
        }
        in = next;
    }
    text.resize(out);
}

// Appends the path and resolves its dot segments.
void AppendPath(std::wstring& out, const UrlParts& parts) {
    const size_t pathStart = out.size();
    const bool backslashIsSlash = parts.kind != SchemeKind::kOther;
    AppendEscaped(out, parts.pathHead, UrlComponent::kPath, backslashIsSlash);
    AppendEscaped(out, parts.path, UrlComponent::kPath, backslashIsSlash);
    if (parts.kind != SchemeKind::kOther && (out.size() == pathStart || out[pathStart] != L'/')) {
        out.insert(pathStart, 1, L'/');
    }
    if (out.size() == pathStart || out[pathStart] != L'/')
        return;
    RemoveDotSegments(out, pathStart);
    if (!parts.hasAuthority && parts.kind == SchemeKind::kOther && out.size() > pathStart + 1 &&
        out[pathStart + 1] == L'/') {
        // Without this "foo:/.//x" would come back as "foo://x", whose path reads as a host.
        out.insert(pathStart, L"/.");
    }
}

std::optional<std::wstring> Finish(std::wstring out) {
    // A character takes one or two UTF-16 units: a short address needs no count.
    if (out.size() * 2 > kMaxUrlLength && Utf16Length(out) > kMaxUrlLength)
        return std::nullopt;
    return out;
}

// True for a web address without a host browsers accept: none ("http://user@:80/"), one
// holding a colon outside an IPv6 literal ("http://:a:80/"), whose port could no longer
// be told from its host once a default port is dropped, or one with a bracket outside
// the pair that encloses such a literal ("http://[::"), which would lose its colons.
// A file address may have no host, but never a port: its colons would read as a port
// the next time ("file://h:\x01:/").
bool LacksAcceptedHost(const UrlParts& parts) {
    if (parts.kind == SchemeKind::kOther)
        return false;
    const std::wstring_view hostAndPort = HostAndPortOf(parts.authority);
    const size_t colon = PortColon(hostAndPort);
    if (parts.kind == SchemeKind::kFile) {
        return !hostAndPort.empty() &&
               (colon != std::wstring_view::npos || IsRefusedHost(hostAndPort));
    }
    return IsRefusedHost(hostAndPort.substr(0, colon));
}

// Writes the parts as browsers write them; isHostAccepted when the caller has
// looked at the host already.
std::optional<std::wstring> WriteHierarchical(const UrlParts& parts, size_t sizeHint,
                                              bool isHostAccepted = false) {
    if (!isHostAccepted && LacksAcceptedHost(parts))
        return std::nullopt;
    std::wstring out;
    out.reserve(sizeHint + 8);
    AppendScheme(out, parts.scheme);
    if (parts.hasAuthority || parts.kind == SchemeKind::kFile)
        out += L"//";
    AppendAuthority(out, parts);
    AppendPath(out, parts);
    if (parts.hasQuery) {
        out += L'?';
        AppendEscaped(
            out, parts.query,
            parts.kind == SchemeKind::kOther ? UrlComponent::kQuery : UrlComponent::kSpecialQuery);
    }
    if (parts.hasFragment) {
        out += L'#';
        AppendEscaped(out, parts.fragment, UrlComponent::kFragment);
    }
    return Finish(std::move(out));
}

std::optional<std::wstring> WriteAbsolute(std::wstring_view text, size_t schemeLength) {
    UrlParts parts;
    if (ParseAbsolute(text, schemeLength, parts))
        return WriteHierarchical(parts, text.size());
    std::wstring out;
    out.reserve(text.size() + 8);
    AppendScheme(out, parts.scheme);
    AppendEscaped(out, text.substr(schemeLength + 1), UrlComponent::kOpaque);
    return Finish(std::move(out));
}

// The folder part of a base path: everything up to and including its last slash.
std::wstring_view Folder(std::wstring_view path, SchemeKind kind) {
    size_t i = path.size();
    while (i > 0 && !IsSlash(path[i - 1], kind))
        --i;
    return path.substr(0, i);
}

// Reference resolution of RFC 3986, section 5.2.2, against a hierarchical base
// whose host is accepted.
std::optional<std::wstring> Resolve(const UrlParts& base, std::wstring_view link) {
    UrlParts target;
    target.scheme = base.scheme;
    target.kind = base.kind;
    if (StartsWithTwoSlashes(link, base.kind)) {
        ParseHierarchical(link, target);
        return WriteHierarchical(target, base.scheme.size() + link.size());
    }
    SplitPathQueryFragment(link, target);
    target.hasAuthority = base.hasAuthority;
    target.authority = base.authority;
    if (target.path.empty()) {
        target.path = base.path;
        if (!target.hasQuery) {
            target.hasQuery = base.hasQuery;
            target.query = base.query;
        }
    } else if (!IsSlash(target.path[0], base.kind)) {
        const bool isRootless = base.hasAuthority && base.path.empty();
        target.pathHead = isRootless ? std::wstring_view(L"/") : Folder(base.path, base.kind);
    }
    const size_t sizeHint = base.scheme.size() + base.authority.size() + base.path.size() +
                            base.query.size() + link.size();
    // The target has the base's scheme and authority, whose host was accepted.
    return WriteHierarchical(target, sizeHint, true);
}

}  // namespace

std::optional<std::wstring> UrlCombine(std::wstring_view base, std::wstring_view link) {
    std::wstring baseStorage;
    std::wstring linkStorage;
    base = CleanInput(base, baseStorage);
    link = CleanInput(link, linkStorage);
    UrlParts baseParts;
    const size_t baseSchemeLength = SchemeLength(base);
    const bool isBaseUsable = baseSchemeLength > 0 &&
                              ParseAbsolute(base, baseSchemeLength, baseParts) &&
                              !LacksAcceptedHost(baseParts);
    const size_t linkSchemeLength = SchemeLength(link);
    if (linkSchemeLength > 0) {
        const std::wstring_view linkScheme = link.substr(0, linkSchemeLength);
        // Browsers read "http:page.html" on an http page as a relative link.
        if (isBaseUsable && baseParts.kind != SchemeKind::kOther &&
            EqualsNoCase(linkScheme, baseParts.scheme)) {
            return Resolve(baseParts, link.substr(linkSchemeLength + 1));
        }
        return WriteAbsolute(link, linkSchemeLength);
    }
    if (!isBaseUsable)
        return std::nullopt;
    return Resolve(baseParts, link);
}

std::optional<std::wstring> UrlCanonicalize(std::wstring_view url) {
    std::wstring storage;
    url = CleanInput(url, storage);
    const size_t schemeLength = SchemeLength(url);
    if (schemeLength == 0)
        return std::nullopt;
    return WriteAbsolute(url, schemeLength);
}

CHostSpan FindHostSpan(std::wstring_view url) {
    CHostSpan span;
    const size_t schemeLength = SchemeLength(url);
    if (schemeLength > 0 && url.substr(schemeLength).starts_with(L"://"))
        span.begin = schemeLength + 3;
    span.end = std::min(url.find_first_of(L"/\\?#", span.begin), url.size());
    // User info stays as written; the host follows its last "@".
    const size_t at = url.substr(0, span.end).rfind(L'@');
    if (at != std::wstring_view::npos && at >= span.begin)
        span.begin = at + 1;
    return span;
}

bool HasHostBracketAstray(std::wstring_view url) {
    const CHostSpan span = FindHostSpan(url);
    const std::wstring_view hostAndPort = url.substr(span.begin, span.end - span.begin);
    return HasStrayBracket(hostAndPort.substr(0, PortColon(hostAndPort)));
}

std::wstring WithCanonicalSchemeAndHost(std::wstring_view url) {
    const CHostSpan host = FindHostSpan(url);
    // Without "://" the text before a colon may be a host or user info rather than a scheme.
    size_t schemeLength = SchemeLength(url);
    if (!url.substr(schemeLength).starts_with(L"://"))
        schemeLength = 0;
    const std::wstring_view scheme = url.substr(0, schemeLength);
    std::wstring out;
    out.reserve(url.size());
    for (wchar_t c : scheme)
        out += ToLowerChar(c);
    out += url.substr(schemeLength, host.begin - schemeLength);
    AppendHostAndPort(out, url.substr(host.begin, host.end - host.begin), DefaultPort(scheme));
    out += url.substr(host.end);
    return out;
}
