#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/http_client.h"

// The maker's web server, which holds the version file and receives the
// first-start notice: "https://www.torvix.example" unless a test set another.
std::string MakerServerBase();
// Tests point the maker's server at a loopback server (no trailing "/").
void SetMakerServerBase(std::string base);

// A GET of a path on the maker's server. Redirects are followed (at most five,
// never from https to http); certificates are verified; the system's proxy
// (http_proxy, https_proxy, no_proxy) is used. Nothing when no
// response came; a response of any status otherwise.
std::optional<CHttpResponse> DownloadFromMaker(const std::string& path,
                                               std::function<bool()> isAborted = {});
