#pragma once

#include <functional>
#include <string>

#include <wx/webview.h>

#include "core/page_display.h"

// The main window's browser: every page is written into it with the res/
// folder as base. It runs no script from pages, shows no context menu, and lets
// only the program's own page loads through: every other navigation and every
// new-window request is cancelled and handed to the navigation handler once
// WebKit's callback has returned.
class CExplorer1 : public IPageDisplay {
public:
    using NavigationHandler = std::function<void(const std::wstring& url)>;

    // Creates the web view as a child of parent; baseUrl is the file:// URL of
    // the folder the pages' images are in, ending in "/".
    bool Create(wxWindow* parent, wxWindowID id, const wxString& baseUrl,
                NavigationHandler onNavigation);

    void DisplayPage(const std::wstring& html) override;
    // Shows the print dialog for the page on show.
    void Print();

    wxWebView* GetWebView() const { return m_view; }
    const wxString& GetBaseUrl() const { return m_baseUrl; }

private:
    bool IsOwnLoad(const wxString& url) const;
    void DisableScripts();
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);

    wxWebView* m_view = nullptr;
    wxString m_baseUrl;
    NavigationHandler m_onNavigation;
};

// Prints the page on show. WebKit's print dialog has no header or footer lines
// of its own to replace, so a blank header and footer is what it prints anyway.
void PrintBrowserPage(CExplorer1& browser, const wxString& header, const wxString& footer);
