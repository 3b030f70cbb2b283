/*
 * Holds the open website project's values; the zero and empty defaults here are not what a project
 * starts with, since the project reset sets them, for example twenty threads and sixteen page
 * names.
 */
#pragma once

#include <string>
#include <vector>

// The current website project: one member per project-file key.
struct CProjectSettings {
    std::wstring m_filePath;
    std::wstring m_name;
    std::wstring m_uri;
    int m_maxRetries = 0;
    int m_referrerLimit = 0;
    int m_maxDepth = 0;
    bool m_skipExternal = false;
    std::wstring m_lastScan;
    int m_threads = 0;
    bool m_httpAndHttps = false;
    std::vector<std::wstring> m_includes;
    std::vector<std::wstring> m_excludes;
    std::vector<std::wstring> m_homePageNames;
    std::vector<std::wstring> m_blacklist;
    int m_maxTitle = 0;
    int m_maxDesc = 0;
    int m_timeout = 0;
    std::wstring m_userAgent;
};
