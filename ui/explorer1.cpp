#include "ui/explorer1.h"

#include <glib-object.h>

#include "pages/navigation.h"

bool CExplorer1::Create(wxWindow* parent, wxWindowID id, const wxString& baseUrl,
                        NavigationHandler onNavigation) {
    m_baseUrl = baseUrl;
    m_onNavigation = std::move(onNavigation);
    m_view = wxWebView::New(parent, id, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                            wxWebViewBackendDefault, wxBORDER_NONE);
    if (!m_view) {
        return false;
    }
    DisableScripts();
    m_view->EnableContextMenu(false);
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, &CExplorer1::OnNavigating, this);
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CExplorer1::OnNewWindow, this);
    return true;
}

void CExplorer1::DisableScripts() {
    // Scripts in pages are off; scripts run through the web view's own interface
    // (tests click links so) still work.
    auto* view = static_cast<GObject*>(m_view->GetNativeBackend());
    if (!view) {
        return;
    }
    // The view's settings cannot be read as a property; a fresh settings object
    // (WebKit's defaults) with page scripts off replaces them.
    const GType settingsType = g_type_from_name("WebKitSettings");
    if (settingsType == 0) {
        return;
    }
    GObject* settings = static_cast<GObject*>(
        g_object_new(settingsType, "enable-javascript-markup", FALSE, nullptr));
    g_object_set(view, "settings", settings, nullptr);
    g_object_unref(settings);
}

void CExplorer1::DisplayPage(const std::wstring& html) {
    if (m_view) {
        m_view->SetPage(wxString(html), m_baseUrl);
    }
}

void CExplorer1::Print() {
    if (m_view) {
        m_view->Print();
    }
}

bool CExplorer1::IsOwnLoad(const wxString& url) const {
    // Writing a page raises a navigation to its base URL (or about:blank).
    return IsOwnPageLoad(url.ToStdWstring(), m_baseUrl.ToStdWstring());
}

void CExplorer1::OnNavigating(wxWebViewEvent& event) {
    const wxString url = event.GetURL();
    if (IsOwnLoad(url)) {
        return;
    }
    event.Veto();
    if (m_onNavigation) {
        // Commands open dialogs and rewrite the page: not inside WebKit's callback.
        m_view->CallAfter([handler = m_onNavigation, url] { handler(url.ToStdWstring()); });
    }
}

void CExplorer1::OnNewWindow(wxWebViewEvent& event) {
    if (m_onNavigation) {
        const wxString url = event.GetURL();
        m_view->CallAfter([handler = m_onNavigation, url] { handler(url.ToStdWstring()); });
    }
}

void PrintBrowserPage(CExplorer1& browser, const wxString&, const wxString&) { browser.Print(); }
