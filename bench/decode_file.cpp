// Decodes a file in the encoding a label names, as a page is decoded, and
// writes the text as UTF-8: the program's side of browser_decode.py.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "html/encoding_decoder.h"
#include "platform/unicode.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: decode_file LABEL FILE\n");
        return 2;
    }
    const auto encoding = EncodingOfLabel(argv[1]);
    std::ifstream in(argv[2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!encoding || in.bad()) {
        std::fprintf(stderr, "unknown label or unreadable file\n");
        return 2;
    }
    const std::string text = WideToUtf8(DecodeInEncoding(bytes, *encoding));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
