#include "html/encoder_pointers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "html/encoding_indexes.h"

namespace {

// Characters with their pointers, sorted by character, one pointer each.
class CReverseIndex {
public:
    // Pairs each character with the first pointer that gives it, or the last
    // for those prefersLast picks.
    template <class Index, class IsKept, class PrefersLast>
    CReverseIndex(const Index& index, IsKept isKept, PrefersLast prefersLast) {
        for (uint32_t pointer = 0; pointer < index.size(); ++pointer) {
            if (index[pointer] != 0 && isKept(pointer))
                m_pairs.emplace_back(static_cast<char32_t>(index[pointer]), pointer);
        }
        std::stable_sort(m_pairs.begin(), m_pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<char32_t, uint32_t>> unique;
        unique.reserve(m_pairs.size());
        for (const auto& pair : m_pairs) {
            if (unique.empty() || unique.back().first != pair.first)
                unique.push_back(pair);
            else if (prefersLast(pair.first))
                unique.back().second = pair.second;
        }
        m_pairs = std::move(unique);
        m_pairs.shrink_to_fit();
    }

    // Adds pairs the table does not give, which browsers write all the same.
    void Add(std::initializer_list<std::pair<char32_t, uint32_t>> pairs) {
        for (const auto& pair : pairs) {
            const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), pair);
            if (at == m_pairs.end() || at->first != pair.first)
                m_pairs.insert(at, pair);
        }
    }

    std::optional<uint32_t> Find(char32_t c) const {
        const auto at =
            std::lower_bound(m_pairs.begin(), m_pairs.end(), c,
                             [](const auto& pair, char32_t key) { return pair.first < key; });
        if (at == m_pairs.end() || at->first != c)
            return std::nullopt;
        return at->second;
    }

private:
    std::vector<std::pair<char32_t, uint32_t>> m_pairs;
};

constexpr auto kAll = [](uint32_t) { return true; };
constexpr auto kFirst = [](char32_t) { return false; };

// The four-byte pointers of GB18030 within the Basic Multilingual Plane.
struct CFourByteIndex {
    size_t size() const { return kGb18030FourByteBmpPointers; }
    char32_t operator[](uint32_t pointer) const { return Gb18030FourByteCharacter(pointer); }
};

// Two-byte GB18030 pointer of a pair.
constexpr uint32_t GbPointer(unsigned lead, unsigned trail) {
    return (lead - 0x81) * 190 + trail - (trail < 0x7F ? 0x40 : 0x41);
}

CReverseIndex BuildGb18030() {
    CReverseIndex reverse(Gb18030Index(), kAll, kFirst);
    // Pairs that now give vertical forms and ideographs gave private use
    // characters before; browsers still write those characters to them.
    reverse.Add({{0xE78D, GbPointer(0xA6, 0xD9)},
                 {0xE78E, GbPointer(0xA6, 0xDA)},
                 {0xE78F, GbPointer(0xA6, 0xDB)},
                 {0xE790, GbPointer(0xA6, 0xDC)},
                 {0xE791, GbPointer(0xA6, 0xDD)},
                 {0xE792, GbPointer(0xA6, 0xDE)},
                 {0xE793, GbPointer(0xA6, 0xDF)},
                 {0xE794, GbPointer(0xA6, 0xEC)},
                 {0xE795, GbPointer(0xA6, 0xED)},
                 {0xE796, GbPointer(0xA6, 0xF3)},
                 {0xE81E, GbPointer(0xFE, 0x59)},
                 {0xE826, GbPointer(0xFE, 0x61)},
                 {0xE82B, GbPointer(0xFE, 0x66)},
                 {0xE82C, GbPointer(0xFE, 0x67)},
                 {0xE832, GbPointer(0xFE, 0x6D)},
                 {0xE843, GbPointer(0xFE, 0x7E)},
                 {0xE854, GbPointer(0xFE, 0x90)},
                 {0xE864, GbPointer(0xFE, 0xA0)}});
    return reverse;
}

}  // namespace

std::optional<uint32_t> Jis0208Pointer(char32_t c) {
    static const CReverseIndex reverse(
        Jis0208Index(), [](uint32_t pointer) { return pointer < kShiftJisUserDefinedFirst; },
        kFirst);
    return reverse.Find(c);
}

std::optional<uint32_t> ShiftJisPointer(char32_t c) {
    // The same kanji are in IBM's own rows, which Shift_JIS writes instead.
    constexpr uint32_t kNecSelectedIbm = 8272;
    static const CReverseIndex reverse(
        Jis0208Index(),
        [](uint32_t pointer) {
            return pointer < kNecSelectedIbm || pointer > kShiftJisUserDefinedLast;
        },
        kFirst);
    return reverse.Find(c);
}

std::optional<uint32_t> EucKrPointer(char32_t c) {
    static const CReverseIndex reverse(EucKrIndex(), kAll, kFirst);
    return reverse.Find(c);
}

std::optional<uint32_t> Big5Pointer(char32_t c) {
    constexpr uint32_t kFirstBig5Row = (0xA1 - 0x81) * 157;
    // Six characters are in the table twice; browsers write the later pair.
    static const CReverseIndex reverse(
        Big5Index(), [](uint32_t pointer) { return pointer >= kFirstBig5Row; },
        [](char32_t c) {
            return c == 0x2550 || c == 0x255E || c == 0x2561 || c == 0x256A || c == 0x5341 ||
                   c == 0x5345;
        });
    return reverse.Find(c);
}

std::optional<uint32_t> Gb18030Pointer(char32_t c) {
    static const CReverseIndex reverse = BuildGb18030();
    return reverse.Find(c);
}

std::optional<uint32_t> Gb18030FourBytePointer(char32_t c) {
    if (c >= 0x10000 && c <= 0x10FFFF)
        return kGb18030SupplementaryPointer + (c - 0x10000);
    static const CReverseIndex reverse(CFourByteIndex{}, kAll, kFirst);
    return reverse.Find(c);
}
