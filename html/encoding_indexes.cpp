#include "html/encoding_indexes.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/iconv_handle.h"

namespace {

// The one character iconv reads from the bytes; 0 when it reads none, more
// than one, or leaves bytes over.
char32_t OneCharacter(const CIconvHandle& converter, const std::string& bytes) {
    iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    wchar_t out[4];
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    if (iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0 ||
        outPtr != reinterpret_cast<char*>(out + 1))
        return 0;
    return static_cast<char32_t>(out[0]);
}

// A table of count pointers, each read by iconv from the bytes bytesOf gives it.
template <class Unit, class BytesOf>
std::vector<Unit> BuildIndex(const char* iconvName, size_t count, BytesOf bytesOf) {
    std::vector<Unit> index(count, 0);
    CIconvHandle converter("WCHAR_T", iconvName);
    for (size_t pointer = 0; pointer < count && converter.IsOpen(); ++pointer)
        index[pointer] = static_cast<Unit>(OneCharacter(converter, bytesOf(pointer)));
    return index;
}

template <class Unit>
void SetRows(std::vector<Unit>& index, std::initializer_list<std::pair<size_t, char32_t>> rows) {
    for (const auto& [pointer, c] : rows)
        index[pointer] = static_cast<Unit>(c);
}

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// A pair of a table of 190 trails a lead (0x40-0x7E, 0x80-0xFE) as GB18030 and UHC write it.
std::string GbPair(size_t pointer) {
    const size_t trail = pointer % 190;
    return Bytes({unsigned(pointer / 190 + 0x81), unsigned(trail < 0x3F ? trail + 0x40 : trail + 0x41)});
}

std::vector<uint16_t> BuildJis0208() {
    // Shift_JIS pairs: leads 0x81-0x9F then 0xE0-0xFC, 188 trails each skipping 0x7F.
    auto index = BuildIndex<uint16_t>("CP932", 11280, [](size_t pointer) {
        const size_t lead = pointer / 188;
        const size_t trail = pointer % 188;
        return Bytes({unsigned(lead < 0x1F ? lead + 0x81 : lead + 0xC1),
                      unsigned(trail < 0x3F ? trail + 0x40 : trail + 0x41)});
    });
    return index;
}

std::vector<uint16_t> BuildJis0212() {
    return BuildIndex<uint16_t>("EUC-JP", 94 * 94, [](size_t pointer) {
        return Bytes({0x8F, unsigned(pointer / 94 + 0xA1), unsigned(pointer % 94 + 0xA1)});
    });
}

std::vector<uint16_t> BuildEucKr() {
    return BuildIndex<uint16_t>("CP949", 126 * 190, [](size_t pointer) {
        return Bytes({unsigned(pointer / 190 + 0x81), unsigned(pointer % 190 + 0x41)});
    });
}

std::vector<char32_t> BuildBig5() {
    auto index = BuildIndex<char32_t>("BIG5-HKSCS", 126 * 157, [](size_t pointer) {
        const size_t trail = pointer % 157;
        return Bytes({unsigned(pointer / 157 + 0x81), unsigned(trail < 0x3F ? trail + 0x40 : trail + 0x62)});
    });
    return index;
}

std::vector<uint16_t> BuildGb18030() {
    auto index = BuildIndex<uint16_t>("GB18030", 126 * 190, GbPair);
    return index;
}

// The four-byte pointers below 39420 cover the rest of the Basic Multilingual Plane.
constexpr uint32_t kFourByteBmpPointers = 39420;

std::vector<uint16_t> BuildGb18030FourByte() {
    return BuildIndex<uint16_t>("GB18030", kFourByteBmpPointers, [](size_t pointer) {
        return Bytes({unsigned(pointer / 12600 + 0x81), unsigned(pointer / 1260 % 10 + 0x30),
                      unsigned(pointer / 10 % 126 + 0x81), unsigned(pointer % 10 + 0x30)});
    });
}

}  // namespace

const std::vector<uint16_t>& Jis0208Index() {
    static const std::vector<uint16_t> index = BuildJis0208();
    return index;
}

const std::vector<uint16_t>& Jis0212Index() {
    static const std::vector<uint16_t> index = BuildJis0212();
    return index;
}

const std::vector<uint16_t>& EucKrIndex() {
    static const std::vector<uint16_t> index = BuildEucKr();
    return index;
}

const std::vector<char32_t>& Big5Index() {
    static const std::vector<char32_t> index = BuildBig5();
    return index;
}

const std::vector<uint16_t>& Gb18030Index() {
    static const std::vector<uint16_t> index = BuildGb18030();
    return index;
}

char32_t Gb18030FourByteCharacter(uint32_t pointer) {
    static const std::vector<uint16_t> bmp = BuildGb18030FourByte();
    if (pointer < kFourByteBmpPointers)
        return bmp[pointer];
    // The supplementary planes follow one another without gaps.
    if (pointer >= 189000 && pointer <= 1237575)
        return 0x10000 + pointer - 189000;
    return 0;
}
