// A UI text table ("NNNN=text" lines) parsed, whatever its lines.
#include "core/ui_text.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    LoadUiTextTable(input.text);
    return 0;
}
