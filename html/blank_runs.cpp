#include "html/blank_runs.h"

size_t ShortenedBlankRun(size_t n) {
    // Most runs on a page are one blank or two, which end as one.
    if (n <= 2) return n == 0 ? 0 : 1;
    for (size_t k : {5, 4, 3})
        n = n / k + n % k;
    for (int i = 0; i < 3; ++i)
        n = n / 2 + n % 2;
    return n;
}
