#pragma once

#include <string>

// Tells the maker's server that the product was installed; true when it answered.
bool SendInstallPing(const std::wstring& productCode);
