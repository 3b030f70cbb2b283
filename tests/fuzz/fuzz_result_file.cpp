// A whole result file read back into the record list, whatever its bytes.
#include <unistd.h>

#include <string>

#include "core/app_state.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::wstring project =
        L"/tmp/quillmere-fuzz-" + std::to_wstring(::getpid()) + L".vynq";
    const CFuzzInput input(data, size);
    if (!WriteFileBytes(project + L".root", input.bytes))
        return 0;
    g_appState.m_project.m_filePath = project;
    g_appState.LoadResults();
    g_appState.FreeRecords();
    return 0;
}
