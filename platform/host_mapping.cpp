/*
 * Maps a UTF-8 host name to ASCII through ICU's UTS #46 converters, keeping the engine's tolerance
 * for some errors. Two converters, non-transitional and transitional, are opened together on first
 * use and shared by every later call. MapHostToAscii picks one, converts into a guessed buffer,
 * retries once at the exact size ICU reports, and rejects any result flagged with an error outside
 * the tolerated set.
 */
#include "platform/host_mapping.h"

#include <unicode/uidna.h>

#include <array>
#include <memory>
#include <mutex>

namespace {

struct CIdnaCloser {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};
using CIdnaPtr = std::unique_ptr<UIDNA, CIdnaCloser>;

constexpr uint32_t kOptions = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ;
constexpr uint32_t kNontransitional =
    UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE;

// Errors under which the engine still takes the host as it comes out.
constexpr uint32_t kToleratedErrors =
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// The two converters, opened once; ICU's converters are safe to share between threads.
const UIDNA* Converter(bool transitional) {
    static std::once_flag once;
    static std::array<CIdnaPtr, 2> converters;
    std::call_once(once, [] {
        for (bool t : {false, true}) {
            UErrorCode status = U_ZERO_ERROR;
            // Only the non-transitional converter gets the NONTRANSITIONAL flags; the transitional
            // one runs on ICU's default processing.
            converters[t].reset(uidna_openUTS46(kOptions | (t ? 0 : kNontransitional), &status));
            // A converter that failed to open stays null, so MapHostToAscii returns nothing for
            // that mode.
            if (U_FAILURE(status))
                converters[t].reset();
        }
    });
    return converters[transitional].get();
}

}  // namespace

std::optional<std::string> MapHostToAscii(std::string_view utf8Host, bool transitional) {
    const UIDNA* idna = Converter(transitional);
    if (!idna || utf8Host.size() > INT32_MAX / 4)
        return std::nullopt;
    const int32_t length = static_cast<int32_t>(utf8Host.size());
    // Punycode of one character takes a few bytes; a second try takes the exact size.
    std::string out(static_cast<size_t>(length) * 4 + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const int32_t written =
            uidna_nameToASCII_UTF8(idna, utf8Host.data(), length, out.data(),
                                   static_cast<int32_t>(out.size()), &info, &status);
        // On overflow, written holds the length needed, so the second attempt fits exactly.
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            out.assign(static_cast<size_t>(written), '\0');
            continue;
        }
        // A host whose only error is, say, a leading hyphen still maps; any other flagged error
        // rejects it.
        if (U_FAILURE(status) || (info.errors & ~kToleratedErrors) != 0)
            return std::nullopt;
        out.resize(static_cast<size_t>(written));
        return out;
    }
    return std::nullopt;
}
