// A project file, and any INI file, read key by key, whatever its bytes.
#include <unistd.h>

#include <string>

#include "core/app_state.h"
#include "platform/ini.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::wstring path =
        L"/tmp/quillmere-fuzz-" + std::to_wstring(::getpid()) + L".ini";
    const CFuzzInput input(data, size);
    if (!WriteFileBytes(path, input.bytes))
        return 0;
    g_appState.LoadProject(path);
    IniReadString(L"WINDOW", L"TOP", L"UNK", path);
    IniReadInt(L"settings", L"csvdel", 7, path);
    const std::wstring section(input.FirstLine().substr(0, 16));
    IniReadString(section, section, L"", path);
    g_appState.ResetProject();
    return 0;
}
