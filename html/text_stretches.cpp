#include "html/text_stretches.h"

#include "html/start_tag.h"

namespace {

constexpr wchar_t kMask = L'\uFFFD';
// Tags walked between two looks at the stop flag.
constexpr size_t kAbortCheckInterval = 4096;

}  // namespace

bool FindTextStretches(std::wstring_view page, const std::atomic<bool>& abort,
                       CTextStretches& stretches) {
    CTagWalker walker(page, &stretches.text);
    CTagWalker::CTag t;
    CStartTag endTag;
    size_t count = 0;
    while (walker.Next(t)) {
        if (++count % kAbortCheckInterval == 0 && abort.load())
            return false;
        if (t.isEnd || t.isForeign)
            continue;
        if (!t.tag.IsNamed(L"script")) {
            if (t.textEnd > t.tag.end)
                stretches.text.push_back({t.tag.end, t.textEnd});
            continue;
        }
        // The walk reads the end tag next; its end closes the element.
        size_t end = page.size();
        if (t.textEnd < page.size() && ReadEndTag(page, t.textEnd, endTag))
            end = endTag.end;
        stretches.scripts.push_back({t.at, end});
    }
    return true;
}

std::wstring MaskStretches(std::wstring_view page,
                           const std::vector<CTagWalker::CStretch>& first,
                           const std::vector<CTagWalker::CStretch>& second) {
    if (first.empty() && second.empty())
        return std::wstring(page);
    std::wstring masked;
    masked.reserve(page.size());
    size_t pos = 0;
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() || b != second.end()) {
        const bool takesFirst = b == second.end() || (a != first.end() && a->begin < b->begin);
        const CTagWalker::CStretch& stretch = takesFirst ? *a++ : *b++;
        masked.append(page, pos, stretch.begin - pos);
        masked += kMask;
        pos = stretch.end;
    }
    masked.append(page, pos);
    return masked;
}
