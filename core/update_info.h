#pragma once

#include <string>

// The version and release date named by the maker's version file.
class CUpdateInfo {
public:
    // Downloads and reads the version file of the product; true when all five values were read.
    bool DownloadVersionInfo(const std::wstring& productCode);

    int m_major = -1;
    int m_minor = -1;
    int m_build = -1;
    int m_releaseMonth = -1;
    int m_releaseYear = -1;
};
