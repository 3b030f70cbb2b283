// A project file, and any INI file, read key by key, whatever its bytes.
#include <unistd.h>

#include <string>
#include <utility>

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
    // A reader with a small maximum takes its long lines in part: it must give
    // what the whole reading gives, cut.
    const CIniReader whole(path);
    const CIniReader cut(path, 8);
    for (const auto& [s, k] : {std::pair<std::wstring, std::wstring>{section, section},
                               {L"WEBSITE", L"NAME"},
                               {L"S", L"K"}}) {
        const std::wstring value = whole.ReadString(s, k, L"\x1");
        if (cut.ReadString(s, k, L"\x1") != (value == L"\x1" ? value : value.substr(0, 8)))
            __builtin_trap();
    }
    g_appState.ResetProject();
    return 0;
}
