#pragma once

#include <string>
#include <string_view>

// Which addresses a page may link to and the default browser may be given.

// False for an address that must not be followed: one whose scheme is not
// http, https, mailto or ftp, one that names the command host anywhere (also
// spelt with other letter case, escapes, full-width letters and the like), or
// a web address whose host the browser engine would map to the command host
// or cannot map at all.
bool IsSafeLinkTarget(std::wstring_view url);

// True when the browser engine, following this http, https or ftp address,
// would navigate to the command host, or would have to refuse its host.
bool LeadsToCommandHost(std::wstring_view url);

// Hands an address to the user's default browser when it is a safe link
// target; false when it is refused or could not be opened.
bool OpenInDefaultBrowser(const std::wstring& url);
