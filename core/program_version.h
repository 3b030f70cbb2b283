#pragma once

// The program's own version and release, shown on the settings page and
// compared with the version file of the update check.
constexpr int kProgramMajor = 3;
constexpr int kProgramMinor = 2;
constexpr int kProgramBuild = 0;
constexpr int kProgramReleaseMonth = 4;
constexpr int kProgramReleaseYear = 2024;

// Versions compare as major * 10000 + minor * 100 + build.
constexpr int VersionNumber(int major, int minor, int build) {
    return major * 10000 + minor * 100 + build;
}
constexpr int kProgramVersionNumber = VersionNumber(kProgramMajor, kProgramMinor, kProgramBuild);

// The product code in the addresses of the maker's server.
inline constexpr wchar_t kProductCode[] = L"VYNQ";
