// Removal of marked blocks: comments and script blocks, and markers of the
// input's own choosing (its first line, opening and closing marker split by a tab).
#include <string>

#include "html/marked_blocks.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    const std::wstring_view markers = input.FirstLine();
    const size_t tab = markers.find(L'\t');
    const std::wstring open(
        markers.substr(0, tab == std::wstring_view::npos ? 0 : tab).substr(0, 12));
    const std::wstring close(tab == std::wstring_view::npos ? std::wstring_view()
                                                            : markers.substr(tab + 1, 12));
    for (const auto& [from, to] : {std::pair<std::wstring, std::wstring>{L"<!--", L"-->"},
                                   {L"<script", L"</script>"},
                                   {open, close}}) {
        std::wstring text(input.Rest());
        const size_t before = text.size();
        RemoveMarkedBlocks(text, from, to);
        FUZZ_CHECK(text.size() <= before);
    }
    return 0;
}
