// Bytes of files and pages decoded to text: by byte-order mark, as UTF-8 and
// UTF-16LE, in a charset a page names (its first line), and as a browser
// reads a page served with that line as its Content-Type.
#include <string>

#include "html/page_encoding.h"
#include "platform/http_client.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodeText(bytes, TextEncoding::Utf8);
    DecodeText(bytes, TextEncoding::Utf16Le);
    const std::wstring text = Utf8ToWide(bytes);
    // Valid UTF-8 survives the way back.
    if (IsValidUtf8(bytes))
        FUZZ_CHECK(WideToUtf8(text) == bytes);
    Utf16LeToWide(bytes);
    const size_t feed = bytes.find('\n');
    const std::string_view charset = bytes.substr(0, feed == std::string_view::npos ? 0 : feed);
    DecodeText(bytes.substr(charset.size()), charset.substr(0, 40));
    CharsetOfContentType(charset);
    const std::string_view body = bytes.substr(charset.size());
    DecodePage(body, charset, PageKind::kHtml);
    DecodePage(body, charset, PageKind::kStyleSheet);
    return 0;
}
