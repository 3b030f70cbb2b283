#include "core/update_info.h"

// The download is not connected yet: the members keep their values, as after
// a failed download.
bool CUpdateInfo::DownloadVersionInfo(const std::wstring& productCode) { return false; }
