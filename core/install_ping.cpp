#include "core/install_ping.h"

// Not connected yet: behaves like a server that did not answer.
bool SendInstallPing(const std::wstring& productCode) { return false; }
