#include "core/app_state.h"
#include "platform/http_client.h"
#include "ui/ui_resources.h"

// For now the program runs its start-up configuration and ends; the main
// window takes over once it exists.
int main() {
    // libcurl's global set-up must run before any thread exists.
    InitializeHttp();
    CUiWindowResources windowResources;
    g_appState.m_ui.m_windowResources = &windowResources;
    g_appState.Initialize();
    return 0;
}
