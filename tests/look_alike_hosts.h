/*
 * Tables of named addresses, each a short label plus a wide-string URL, grouped by how the browser
 * engine treats the host. The look-alikes are spellings of the command host that the engine maps
 * onto it: modifier letters, full-width forms, other full stops, percent escapes, upper case,
 * ports, user info, backslashes and stray tabs or blanks. The refused hosts are ones the engine
 * will not map and that are still treated as possibly the command host. The other two tables hold
 * hosts that are not the command host and addresses whose scheme is not read as one. The arrays
 * are inline const, so every test that includes the header shares one definition of each.
 */
#pragma once

#include <string>

// Addresses around the command host, shared by the link rule's tests and the
// window test that checks them against the browser engine itself.

struct LinkCase {
    // A label that tells the cases of a table apart; a plain C string, so each table is a constant
    // array of literals.
    const char* name;
    // Kept exactly as a page would give it, escapes, tabs, line breaks and surrounding blanks
    // included, so the code under test sees the raw form and not one already normalised.
    std::wstring url;
};

// Hosts that the browser engine maps to the command host (the joiner: that an
// older engine maps so and a newer one refuses).
inline const LinkCase kLookAlikes[] = {
    {"modifier letter small l", L"http://qui\u02e1\u02e1mere.invalid/deletewebsite?0"},
    {"feminine ordinal for a", L"http://quillmere.inv\u00aalid/deletewebsite?0"},
    {"modifier letter small r", L"http://quillme\u02b3e.invalid/runwebsite?0"},
    {"escaped modifier letters", L"http://qui%CB%A1%CB%A1mere.invalid/deletewebsite?0"},
    {"escaped in lower case", L"https://qui%cb%a1%cb%a1mere.invalid/deletewebsite?0"},
    {"escaped ordinal", L"http://quillmere.inv%C2%AAlid/x"},
    {"script small l", L"http://quil\u2113mere.invalid/x"},
    {"Roman numeral fifty", L"http://qui\u216c\u216cmere.invalid/x"},
    {"full-width letters", L"http://\uff51\uff55\uff49\uff4c\uff4cmere.invalid/x"},
    {"trailing dot", L"http://qui\u02e1\u02e1mere.invalid./x"},
    {"ideographic full stop", L"http://qui\u02e1\u02e1mere\u3002invalid/x"},
    {"full-width full stop", L"http://qui\u02e1\u02e1mere\uff0einvalid/x"},
    {"half-width ideographic full stop", L"http://qui\u02e1\u02e1mere\uff61invalid/x"},
    {"ideographic full stop at the end", L"http://qui\u02e1\u02e1mere.invalid\u3002/x"},
    {"upper case", L"HTTP://QUI\u02e1\u02e1MERE.INVALID/deletewebsite?0"},
    {"port", L"http://qui\u02e1\u02e1mere.invalid:80/deletewebsite?0"},
    {"user info", L"http://x@qui\u02e1\u02e1mere.invalid/deletewebsite?0"},
    {"user info with password", L"http://a:b@qui\u02e1\u02e1mere.invalid/x"},
    {"backslashes", L"http:\\\\qui\u02e1\u02e1mere.invalid\\deletewebsite?0"},
    {"tab inside the host", L"http://qui\u02e1\t\u02e1mere.invalid/x"},
    {"line break inside the scheme", L"ht\ntp://qui\u02e1\u02e1mere.invalid/x"},
    {"blanks around", L"  http://qui\u02e1\u02e1mere.invalid/x  "},
    {"ftp", L"ftp://qui\u02e1\u02e1mere.invalid/x"},
    {"joiner: deleted by older engines", L"http://quill\u200dmere.invalid/x"},
    {"no host after the slashes", L"http:///qui\u02e1\u02e1mere.invalid/x"},
    {"slash and backslash", L"http:/\\qui\u02e1\u02e1mere.invalid/x"},
    {"no slashes", L"http:qui\u02e1\u02e1mere.invalid/x"},
    {"upper case with a trailing dot", L"HTTP://QUI\u02e1\u02e1MERE.INVALID./x"},
    {"escaped dot", L"http://qui\u02e1\u02e1mere%2Einvalid/x"},
    {"escaped trailing dot", L"http://qui\u02e1\u02e1mere.invalid%2e/x"},
    {"mixed full stops", L"http://qui\u02e1\u02e1mere\uff0einvalid\u3002/x"},
    {"soft hyphen", L"http://quil\u00adlmere.invalid/x"},
    {"escaped soft hyphen", L"http://quil%C2%ADlmere.invalid/x"},
    {"zero-width space", L"http://quill\u200bmere.invalid/x"},
    {"two at signs", L"http://a@b@qui\u02e1\u02e1mere.invalid/x"},
    {"plain host behind two at signs", L"http://a@b@quillmere.invalid/deletewebsite?0"},
    {"plain host after slash and backslash", L"http:/\\quillmere.invalid/deletewebsite?0"},
    {"plain host escaped dot", L"http://quillmere%2Einvalid/deletewebsite?0"},
};

// Hosts that the engine refuses: treated as possibly the command host.
inline const LinkCase kRefusedHosts[] = {
    {"broken punycode", L"http://xn--zz.tld/"},
    {"punycode of plain ASCII", L"http://xn--quillmere-.invalid/"},
    {"escape of ill-formed UTF-8", L"http://qui%FFmere.tld/"},
    {"replacement character", L"http://qui\ufffdmere.tld/"},
    {"escaped blank", L"http://qui\u02e1%20\u02e1mere.invalid/x"},
    {"escaped slash", L"http://b\u00fccher.tld%2Fx/"},
    {"caret in a plain host", L"http://shop^x.tld/"},
    {"escaped NUL after the host", L"http://qui\u02e1\u02e1mere.invalid%00/x"},
    {"escaped escape sign", L"http://qui\u02e1\u02e1mere%252Einvalid/x"},
    {"full-width colon before a port", L"http://qui\u02e1\u02e1mere.invalid\uff1a80/x"},
};

// Hosts with umlauts, Japanese letters, punycode, sharp s or escaped bytes that are all other
// hosts than the command host. Two of them carry the look-alike letters, once under another domain
// and once only in the user info before "@" with a different host after it. A rule that searched
// the text for the look-alike spelling would catch those two, although the host the engine finds
// is a different one.
inline const LinkCase kInternationalHosts[] = {
    {"umlaut", L"http://b\u00fccher.tld/"},
    {"Japanese", L"http://\u4f8b\u3048.tld/"},
    {"punycode", L"http://xn--bcher-kva.tld/"},
    {"Japanese as punycode", L"https://xn--r8jz45g.tld/a?b=1"},
    {"sharp s", L"https://stra\u00dfe.de/"},
    {"umlaut with port and user info", L"http://user@b\u00fccher.tld:8080/x"},
    {"escaped umlaut", L"http://b%C3%BCcher.tld/"},
    {"hyphens the engine tolerates", L"http://-b\u00fccher-.tld/"},
    {"look-alike of another host", L"http://qui\u02e1\u02e1mere.example/"},
    {"look-alike only as user info", L"http://qui\u02e1\u02e1mere.invalid@shop.tld/"},
    {"mail to an umlaut host", L"mailto:info@b\u00fccher.tld"},
    {"brackets in the path", L"http://shop.tld/a[1]^b.html"},
    {"IPv6 address", L"http://[::1]:8080/"},
};

// Addresses whose scheme the engine does not read as one (it is escaped,
// spelt with look-alike letters or preceded by something other than blanks):
// relative addresses, which resolve against the program's own folder.
inline const LinkCase kRelativeAddresses[] = {
    {"escaped colon", L"http%3A//example.com/../../"},
    {"full-width letter", L"\uff48ttp://example.com/"},
    {"soft hyphen", L"ht\u00adtp://example.com/"},
    {"escaped blank before", L"%20https://example.com/"},
    {"zero-width space before", L"\u200bhttps://example.com/"},
    {"escaped colon of a mail address", L"mailto%3Ainfo@example.com"},
};
