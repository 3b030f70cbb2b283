#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The 16 default page names, in the order the reset adds them.
extern const wchar_t* const kDefaultHomePageNames[16];

// The local wall-clock time as a count of 100-nanosecond intervals since
// 1 January 1601, without conversion to UTC.
uint64_t LocalTimeIntervals();

// The project file path for a creation time: the data folder, the high and the
// low 32 bits in lower-case hexadecimal, and ".vynq".
std::wstring ProjectFilePath(const std::wstring& dataFolder, uint64_t intervals);

// A scan date as LAST holds it, in the UI language's format.
std::wstring FormatScanDate(const std::tm& local, int language);
