#pragma once

#include <optional>
#include <string>
#include <string_view>

// The host name a browser engine navigates to: UTS #46 mapping to ASCII
// through ICU, with the bidirectional and joiner checks. Empty when the
// mapping reports an error that makes the engine refuse the host (the engine
// tolerates empty labels, long names and misplaced hyphens); ill-formed UTF-8
// is such an error. Transitional processing maps ß and the joiners as older
// engines do.
std::optional<std::string> MapHostToAscii(std::string_view utf8Host, bool transitional);
