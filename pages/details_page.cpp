/*
 * Builds the details page of one project by filling the details template's placeholders with UI
 * texts and the project's values. Numbers get a description under them. Lists become one escaped
 * entry per line, or a none text. The top line's links change with whether the project has been
 * scanned. BuildWebsiteDetailsPage first loads a project file into the global state and then
 * builds the page from that loaded project.
 */
#include "pages/details_page.h"

#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/command_url.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "pages/page_fill.h"

namespace {

// Word and image are put into the markup as given; every call in this file passes a fixed literal.
std::wstring CommandLink(const wchar_t* word, const wchar_t* image, int text) {
    return std::wstring(L"<a href=\"") + kCommandUrlPrefix + word + L"\"><img src=\"" + image +
           L"\"> " + UiText(text) + L"</a>";
}

// Close always comes first. A scanned project (non-empty m_lastScan) then gets report and refresh
// links, and an unscanned one a single analyze link. The links are joined by a gap, so a scanned
// project yields close, gap, report, gap, refresh.
std::wstring DetailsTopLine(const CProjectSettings& project) {
    std::vector<std::wstring> links = {CommandLink(L"closedetails", L"close.png", 200)};
    if (!project.m_lastScan.empty()) {
        links.push_back(CommandLink(L"reportdetails", L"report.png", 125));
        links.push_back(CommandLink(L"rundetails", L"refresh.png", 126));
    } else {
        links.push_back(CommandLink(L"rundetails", L"analyze.png", 205));
    }
    std::wstring line = L"<span class=\"editicon\">";
    for (size_t i = 0; i < links.size(); ++i) {
        if (i > 0)
            line += L" &nbsp;&nbsp;&nbsp;&nbsp;";
        line += links[i];
    }
    return line + L"</span>";
}

// For a value of 10 this gives "10<br>" followed by the description text.
std::wstring NumberCell(int value, int description) {
    return std::to_wstring(value) + L"<br>" + UiText(description);
}

// Each entry escaped and followed by a line break, or the none text; then the description.
std::wstring ListCell(const std::vector<std::wstring>& list, int noneText, int description) {
    std::wstring cell;
    for (const std::wstring& entry : list)
        cell += HtmlEscape(entry) + L"<br>";
    // An empty list leaves the cell empty, so the none text replaces nothing; the description
    // follows either way.
    if (list.empty())
        cell = UiText(noneText);
    return cell + UiText(description);
}

}  // namespace

// The match is exact and case-sensitive: "GB" shows UI text 702, while "gb" or " GB" is returned
// unchanged as a custom agent.
std::wstring UserAgentName(const std::wstring& userAgent) {
    static const std::pair<const wchar_t*, int> kNames[] = {
        {L"N", 700}, {L"M", 701}, {L"GB", 702}, {L"GBM", 703}};
    for (const auto& [code, text] : kNames) {
        if (userAgent == code)
            return UiText(text);
    }
    return userAgent;
}

// Every project string is escaped before it enters the page: the name with HtmlEscape, the address
// and user agent with EscapeMarkup. The yes/no values pick between two UI texts, such as 219 or
// 220 for m_httpAndHttps.
std::wstring BuildDetailsPage(const CProjectSettings& p) {
    const std::wstring userAgent =
        // A custom user agent is the user's text; its blanks stay so that it wraps.
        EscapeMarkup(UserAgentName(p.m_userAgent)) + L"<br>" + UiText(291);
    const PagePlaceholder values[] = {
        {L"#DETAILSTOP#", DetailsTopLine(p)},
        {L"#WEBSITE#", UiText(295)},
        {L"#WEBSITE3#", UiText(201)},
        {L"#WEBSITE4#", UiText(202)},
        {L"#WEBSITE5#", UiText(203)},
        {L"#WSDETAIL#", UiText(293)},
        {L"#WSDETAIL2#", HtmlEscape(p.m_name)},
        {L"#WSDETAIL3#", UiText(204)},
        {L"#WSDETAIL4#", UiText(292)},
        {L"#WSDETAIL5#", EscapeMarkup(p.m_uri)},
        {L"#WSDETAIL6#", UiText(205)},
        {L"#HTTPANDS#", UiText(294)},
        {L"#HTTPANDS1#", UiText(p.m_httpAndHttps ? 219 : 220)},
        {L"#HTTPANDS2#", UiText(221)},
        {L"#OPTIONS#", UiText(210)},
        {L"#OPTIONS2#", UiText(211)},
        {L"#OPTIONS3#", UiText(212)},
        {L"#SKIPEXTERNAL#", UiText(206)},
        {L"#SKIPEXTERNAL2#", UiText(p.m_skipExternal ? 207 : 208)},
        {L"#SKIPEXTERNAL3#", UiText(209)},
        {L"#THREADS#", UiText(213)},
        {L"#THREADS2#", NumberCell(p.m_threads, 215)},
        {L"#THREADS3#", UiText(214)},
        {L"#TIMEOUT#", UiText(284)},
        {L"#TIMEOUT2#", NumberCell(p.m_timeout, 286)},
        {L"#TIMEOUT3#", UiText(285)},
        {L"#RETRIES#", UiText(216)},
        {L"#RETRIES2#", NumberCell(p.m_maxRetries, 218)},
        {L"#RETRIES3#", UiText(217)},
        {L"#DEPTH#", UiText(222)},
        {L"#DEPTH2#", NumberCell(p.m_maxDepth, 224)},
        {L"#DEPTH3#", UiText(223)},
        {L"#USERAGENT#", UiText(289)},
        {L"#USERAGENT2#", userAgent},
        {L"#USERAGENT3#", UiText(290)},
        {L"#HPNAMES#", UiText(225)},
        {L"#HPNAMES2#", ListCell(p.m_homePageNames, 231, 236)},
        {L"#HPNAMES3#", UiText(226)},
        {L"#INCLUDES#", UiText(227)},
        {L"#INCLUDES2#", ListCell(p.m_includes, 232, 234)},
        {L"#INCLUDES3#", UiText(228)},
        {L"#EXCLUDES#", UiText(229)},
        {L"#EXCLUDES2#", ListCell(p.m_excludes, 233, 235)},
        {L"#EXCLUDES3#", UiText(230)},
        {L"#BLACKLIST#", UiText(277)},
        {L"#BLACKLIST2#", ListCell(p.m_blacklist, 278, 279)},
        {L"#BLACKLIST3#", UiText(280)},
        {L"#MAXTITLE#", UiText(268)},
        {L"#MAXTITLE2#", NumberCell(p.m_maxTitle, 269)},
        {L"#MAXTITLE3#", UiText(270)},
        {L"#MAXDESC#", UiText(271)},
        {L"#MAXDESC2#", NumberCell(p.m_maxDesc, 272)},
        {L"#MAXDESC3#", UiText(273)},
    };
    // The template is loaded on each call and filled from the table above.
    return FillPlaceholders(g_appState.LoadPageTemplate(kDetailsPageTemplate), values);
}

std::wstring BuildWebsiteDetailsPage(const std::wstring& projectFile) {
    // LoadProject replaces g_appState.m_project, so the page shows the file's values and that
    // project stays current after the call.
    g_appState.LoadProject(projectFile);
    return BuildDetailsPage(g_appState.m_project);
}
