#pragma once

#include <span>
#include <string_view>

#include "reports/report_check.h"

// What a command word does.
enum class CommandId {
    kCheckUpdate,
    kAutoUpdate,
    kLanguage,
    kAddWebsite,
    kEditWebsite,
    kRunWebsite,
    kDeleteWebsite,
    kReportWebsite,
    kEditDetails,
    kRunDetails,
    kReportDetails,
    kToggleHttpAndHttps,
    kToggleSkipExternal,
    kEditThreads,
    kEditTimeout,
    kEditRetries,
    kEditDepth,
    kEditMaxTitle,
    kEditMaxDesc,
    kEditIncludes,
    kEditExcludes,
    kEditBlacklist,
    kEditHomePageNames,
    kEditUserAgent,
    kCloseDetails,
    kOpenGridOf,
    kRunReport,
    kOpenGrid,
    kSitemapXmlOf,
    kSitemapTxtOf,
    kSitemap,
    kShowReport,
    kCloseReport,
    kRebuildReport,
    kShowCheckReport,
};

// One command word of the page links.
struct CCommandDef {
    std::wstring_view m_word;
    CommandId m_id;
    // The check whose detail file kShowCheckReport shows.
    ReportCheck m_check = ReportCheck::kBrokenLinks;

    // Words that act on one project of the list end in "?" and the index follows.
    bool TakesProjectIndex() const { return m_word.ends_with(L'?'); }
};

// The command words in the order they are tested: a longer word comes before
// a word it begins with.
std::span<const CCommandDef> CommandTable();
