/*
 * Holds the fixed table that maps each command word of the page links to its CommandId and, for
 * the detail-report words, to the ReportCheck they show, and hands it out as a span. Words ending
 * in "?" take a project index after them. The entries are tested in array order, so a word that
 * another word begins with must sit above it: "opengrid?" above "opengrid", and "sitemapxml?" and
 * "sitemaptxt?" above "sitemap".
 */
#include "pages/command_table.h"

namespace {

using C = CommandId;
using R = ReportCheck;

// Entries that set no check keep the kBrokenLinks default, which only kShowCheckReport reads. As
// the table's own notes show, a word matches a link that begins with it, so "editthreads" takes
// "editthreads5m" and "rebuildreport" takes "rebuildreports". Moving "sitemap" above "sitemapxml?"
// would make every XML sitemap link run kSitemap.
constexpr CCommandDef kCommands[] = {
    {L"checkupdate", C::kCheckUpdate},
    {L"autoupdate", C::kAutoUpdate},
    {L"language", C::kLanguage},
    {L"addwebsite", C::kAddWebsite},
    {L"editwebsite?", C::kEditWebsite},
    {L"runwebsite?", C::kRunWebsite},
    {L"deletewebsite?", C::kDeleteWebsite},
    {L"reportwebsite?", C::kReportWebsite},
    {L"editdetails", C::kEditDetails},
    {L"rundetails", C::kRunDetails},
    {L"reportdetails", C::kReportDetails},
    {L"edithttpands", C::kToggleHttpAndHttps},
    {L"editskipexternal", C::kToggleSkipExternal},
    // The details page writes this link "editthreads5m".
    {L"editthreads", C::kEditThreads},
    {L"edittimeout", C::kEditTimeout},
    {L"editretries", C::kEditRetries},
    {L"editdepth", C::kEditDepth},
    {L"editmaxtitle", C::kEditMaxTitle},
    {L"editmaxdesc", C::kEditMaxDesc},
    {L"editincludes", C::kEditIncludes},
    {L"editexcludes", C::kEditExcludes},
    {L"editblacklist", C::kEditBlacklist},
    {L"edithomepagenames", C::kEditHomePageNames},
    {L"edituseragent", C::kEditUserAgent},
    {L"closedetails", C::kCloseDetails},
    {L"opengrid?", C::kOpenGridOf},
    {L"runreport", C::kRunReport},
    {L"opengrid", C::kOpenGrid},
    {L"sitemapxml?", C::kSitemapXmlOf},
    {L"sitemaptxt?", C::kSitemapTxtOf},
    {L"sitemap", C::kSitemap},
    {L"showreport", C::kShowReport},
    {L"closereport", C::kCloseReport},
    {L"reportexternal", C::kShowCheckReport, R::kExternalLinks},
    // The report overview writes this link "rebuildreports".
    {L"rebuildreport", C::kRebuildReport},
    {L"reportbrokenlinks", C::kShowCheckReport, R::kBrokenLinks},
    {L"reportredirects", C::kShowCheckReport, R::kRedirects},
    {L"reportclienterror", C::kShowCheckReport, R::kClientErrors},
    {L"reportservererror", C::kShowCheckReport, R::kServerErrors},
    {L"reportanchors", C::kShowCheckReport, R::kMissingAnchors},
    {L"reportmetaredirect", C::kShowCheckReport, R::kMetaRedirects},
    {L"reportdupc", C::kShowCheckReport, R::kDuplicateContent},
    {L"reportdupt", C::kShowCheckReport, R::kDuplicateTitles},
    {L"reportmisstitle", C::kShowCheckReport, R::kMissingTitles},
    {L"reportlongtitle", C::kShowCheckReport, R::kLongTitles},
    {L"reportdupdesc", C::kShowCheckReport, R::kDuplicateDescriptions},
    {L"reportmissdesc", C::kShowCheckReport, R::kMissingDescriptions},
    {L"reportlongdesc", C::kShowCheckReport, R::kLongDescriptions},
    {L"reportmisschar", C::kShowCheckReport, R::kMissingCharsets},
    {L"reportcharconf", C::kShowCheckReport, R::kCharsetConflicts},
    {L"reportoldkeywords", C::kShowCheckReport, R::kDeprecatedKeywords},
    {L"reportmail", C::kShowCheckReport, R::kEmailLinks},
    {L"reportunsecexternal", C::kShowCheckReport, R::kInsecureExternalLinks},
    {L"reportjson", C::kShowCheckReport, R::kJsonLdPages},
    {L"reportmila", C::kShowCheckReport, R::kMissingLangAttributes},
    {L"reportinla", C::kShowCheckReport, R::kInvalidLangAttributes},
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// needs no copy.
std::span<const CCommandDef> CommandTable() { return kCommands; }
