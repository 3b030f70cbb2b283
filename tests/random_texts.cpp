/*
 * Builds count pseudo-random texts, the same for each seed, of 0 to 39 alphabet characters. Every
 * tenth text, from index 0, gets a run of 0 to 299 blanks at any position, the end included.
 */
#include "tests/random_texts.h"

#include <random>

std::vector<std::wstring> RandomTexts(std::wstring_view alphabet, unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<std::wstring> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::wstring text(random() % 40, L' ');
        for (auto& c : text) c = alphabet[random() % alphabet.size()];
        if (i % 10 == 0) text.insert(random() % (text.size() + 1), random() % 300, L' ');
        texts.push_back(std::move(text));
    }
    return texts;
}
