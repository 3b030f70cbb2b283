#include "bench/report_sites.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"

namespace {

constexpr unsigned kSeed = 20240305;

// The hostile crawls: N pages with one title and different checksums; N pages
// that link "#top" on one page that lacks it; N pages of one title and
// description whose addresses differ only in the query, each with its own
// content ("?page=") or all with the same ("?sid="); N fragments missing on
// pages of 10,000 each; one page that links N external addresses.
constexpr const char* kHostileKinds[] = {"same-title",    "missing-top",  "query-title",
                                         "query-content", "many-anchors", "many-external"};

std::wstring Num(long long n) {
    return std::to_wstring(n);
}

// A crawl of a shop as the crawler leaves it after its link pass: pages with
// their META values, files, external and e-mail links and the usual share of
// broken, moved and failing addresses, numbered in URL order with consistent
// incoming and outgoing links. Every check finds something.
class CSyntheticSite {
public:
    explicit CSyntheticSite(size_t count) : m_random(kSeed) {
        m_records.reserve(count);
        for (size_t i = 0; i < count; ++i)
            m_records.push_back(Make(i));
        SortAndNumber();
        Link();
    }

    // A hostile crawl of count pages (see kHostileKinds).
    CSyntheticSite(const std::string& kind, size_t count) : m_random(kSeed) {
        if (kind == "many-anchors" || kind == "many-external") {
            kind == "many-anchors" ? AddMissingAnchors(count) : AddExternalLinks(count);
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            const std::wstring n = Num(static_cast<long long>(i));
            const bool isQuery = kind == "query-title" || kind == "query-content";
            const std::wstring query = kind == "query-title" ? L"?page=" : L"?sid=";
            CUrlRecord* r = Page(isQuery ? L"https://www.shop.test/list.html" + query + n
                                         : L"https://www.shop.test/p-" + n + L".html");
            if (kind != "missing-top") {
                r->m_title = L"Shop";
            }
            if (isQuery) {
                r->m_description = L"All products of the shop";
            }
            if (kind == "query-content") {
                r->m_checksum = L"md5-list";
            }
            m_records.push_back(r);
        }
        CUrlRecord* target = Page(L"https://www.shop.test/target.html");
        m_records.push_back(target);
        SortAndNumber();
        if (kind != "missing-top")
            return;
        for (CUrlRecord* r : m_records) {
            if (r != target)
                target->m_anchors.push_back(L"#top||LF||" + Num(r->m_id));
        }
    }

    // Hands the records to the state's list, which owns them from then on.
    void MoveInto(CAppState& state) {
        for (CUrlRecord* r : m_records)
            state.InsertRecord(r);
        m_records.clear();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool OneIn(int n) { return Pick(1, n) == 1; }

    CUrlRecord* Page(const std::wstring& uri) {
        auto* r = new CUrlRecord;
        r->m_done = true;
        r->m_uri = uri;
        r->m_statusCode = 200;
        r->m_statusText = L"HTTP/1.1 200 OK";
        r->m_contentType = L"text/html; charset=utf-8";
        r->m_checksum = L"md5-" + Num(Pick(0, 1 << 30));
        r->m_title = L"Page " + uri;
        r->m_charset = L"utf-8";
        r->m_pageLanguage = L"en";
        return r;
    }

    void SetStatus(CUrlRecord* r, int status, const wchar_t* line, const wchar_t* type) {
        r->m_statusCode = status;
        r->m_statusText = line;
        r->m_contentType = type;
    }

    // A product page; some share content, titles or descriptions, some lack or
    // overdo them, some declare no or a conflicting charset or language.
    CUrlRecord* ProductPage(size_t i) {
        const int category = Pick(1, 80);
        CUrlRecord* r =
            Page(L"https://www.shop.test/c" + Num(category) + L"/p-" + Num(i) + L".html");
        r->m_size = Pick(8000, 250000);
        if (OneIn(20))
            r->m_checksum = L"md5-shared-" + Num(Pick(0, 999));
        r->m_title =
            OneIn(20) ? L"Category " + Num(category) : L"Product " + Num(i) + L" – Größe & Farbe";
        if (OneIn(50))
            r->m_title.clear();
        if (OneIn(30))
            r->m_title += L" – the best choice for every customer, delivered tomorrow";
        if (!OneIn(10))
            r->m_description = L"All about product " + Num(i);
        if (OneIn(10))
            r->m_description = L"Products of category " + Num(category);
        if (OneIn(50))
            r->m_description += std::wstring(320, L'.');
        if (OneIn(10))
            r->m_keywords = L"shop, product " + Num(i);
        if (OneIn(10))
            r->m_canonical = r->m_uri;
        r->m_hasJsonLd = OneIn(5);
        if (OneIn(200))
            r->m_metaRefresh = L"5; url=https://www.shop.test/";
        if (OneIn(40)) {
            r->m_charset.clear();
            r->m_contentType = L"text/html";
        } else if (OneIn(40)) {
            r->m_charset = L"iso-8859-1";
        }
        if (OneIn(20))
            r->m_pageLanguage.clear();
        else if (OneIn(100))
            r->m_pageLanguage = L"xx";
        else if (OneIn(2))
            r->m_pageLanguage = L"de-DE";
        return r;
    }

    CUrlRecord* ExternalLink(size_t i) {
        auto* r = new CUrlRecord;
        r->m_done = true;
        r->m_external = true;
        const std::wstring partner = L"partner-" + Num(Pick(1, 300));
        if (OneIn(20)) {
            r->m_uri = L"mailto:info-" + Num(i) + L"@" + partner + L".example";
            return r;
        }
        r->m_uri = (OneIn(4) ? L"http://" : L"https://") + partner + L".example/ref?id=" + Num(i);
        r->m_size = Pick(0, 90000);
        if (OneIn(10))
            SetStatus(r, 404, L"HTTP/1.1 404 Not Found", L"text/html");
        else if (OneIn(10))
            SetStatus(r, 503, L"HTTP/1.1 503 Service Unavailable", L"text/html");
        else
            SetStatus(r, 200, L"HTTP/1.1 200 OK", L"text/html");
        return r;
    }

    CUrlRecord* Make(size_t i) {
        const int kind = Pick(0, 999);
        if (kind < 640)
            return ProductPage(i);
        if (kind >= 840 && kind < 930)
            return ExternalLink(i);
        auto* r = new CUrlRecord;
        r->m_done = true;
        const std::wstring n = Num(i);
        if (kind < 840) {
            r->m_uri = L"https://www.shop.test/media/" + n + L".jpg";
            SetStatus(r, 200, L"HTTP/1.1 200 OK", L"image/jpeg");
            r->m_size = Pick(500, 2000000);
        } else if (kind < 960) {
            r->m_uri = L"https://www.shop.test/gone/" + n + L".html";
            SetStatus(r, 404, L"HTTP/1.1 404 Not Found", L"text/html");
        } else if (kind < 985) {
            r->m_uri = L"https://www.shop.test/old/" + n + L".htm";
            if (Pick(0, 1))
                SetStatus(r, 301, L"HTTP/1.1 301 Moved Permanently", L"text/html");
            else
                SetStatus(r, 302, L"HTTP/1.1 302 Found", L"text/html");
        } else if (kind < 995) {
            r->m_uri = L"https://www.shop.test/account/" + n + L"?session=1&x=\"y\"";
            if (Pick(0, 1))
                SetStatus(r, 403, L"HTTP/1.1 403 Forbidden", L"text/html");
            else
                SetStatus(r, 410, L"HTTP/1.1 410 Gone", L"text/html");
        } else {
            r->m_uri = L"https://www.shop.test/api/" + n;
            SetStatus(r, 500, L"HTTP/1.1 500 Internal Server Error", L"text/html");
        }
        return r;
    }

    // count fragments that pages lack, 10,000 on each page, each asked for by
    // one link of the page before it.
    void AddMissingAnchors(size_t count) {
        constexpr size_t kPerPage = 10000;
        for (size_t i = 0; i * kPerPage < count; ++i) {
            m_records.push_back(Page(L"https://www.shop.test/doc-" + Num(i) + L".html"));
        }
        SortAndNumber();
        for (size_t k = 0; k < count; ++k) {
            CUrlRecord* page = m_records[k / kPerPage];
            const int referrer = (page->m_id + 1) % static_cast<int>(m_records.size());
            page->m_anchors.push_back(L"#section-" + Num(k) + L"||LF||" + Num(referrer));
        }
    }

    // One page that links count external addresses.
    void AddExternalLinks(size_t count) {
        m_records.push_back(Page(L"https://www.shop.test/links.html"));
        for (size_t i = 0; i < count; ++i) {
            m_records.push_back(ExternalLink(i));
        }
        SortAndNumber();
        const auto page = std::find_if(m_records.begin(), m_records.end(),
                                       [](const CUrlRecord* r) { return !r->m_external; });
        for (CUrlRecord* r : m_records) {
            if (r->m_external) {
                Connect(*page, r);
            }
        }
    }

    void SortAndNumber() {
        std::sort(m_records.begin(), m_records.end(), [](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareUtf16(a->m_uri, b->m_uri) < 0;
        });
        for (size_t i = 0; i < m_records.size(); ++i)
            m_records[i]->m_id = static_cast<int>(i);
    }

    // Pages link to a few dozen records; every page's footer links to the
    // same broken and moved addresses, so those gather tens of thousands of
    // referrers, as on real sites. One page in ten links to fragments that
    // other pages lack.
    void Link() {
        std::vector<CUrlRecord*> pages;
        std::vector<CUrlRecord*> footer;
        for (CUrlRecord* r : m_records) {
            if (!r->m_checksum.empty())
                pages.push_back(r);
            if (footer.size() < 3 && r->m_statusCode >= 300 && !r->m_external)
                footer.push_back(r);
        }
        if (pages.empty())
            return;
        const int last = static_cast<int>(m_records.size()) - 1;
        const int lastPage = static_cast<int>(pages.size()) - 1;
        for (CUrlRecord* page : pages) {
            for (int k = Pick(10, 40); k > 0; --k)
                Connect(page, m_records[Pick(0, last)]);
            for (CUrlRecord* target : footer)
                Connect(page, target);
            if (OneIn(10)) {
                CUrlRecord* target = pages[Pick(0, lastPage)];
                target->m_anchors.push_back(L"#section-" + Num(Pick(1, 3)) + L"||LF||" +
                                            Num(page->m_id));
            }
        }
        for (CUrlRecord* r : m_records) {
            if (r->m_statusCode >= 300 && r->m_statusCode <= 399) {
                r->m_linksOut.push_back(static_cast<uint32_t>(pages[Pick(0, lastPage)]->m_id));
            }
        }
    }

    static void Connect(CUrlRecord* from, CUrlRecord* to) {
        from->m_linksOut.push_back(static_cast<uint32_t>(to->m_id));
        to->m_linksIn.push_back(static_cast<uint32_t>(from->m_id));
    }

    std::vector<CUrlRecord*> m_records;
    std::mt19937 m_random;
};

}  // namespace

std::span<const char* const> HostileSiteKinds() {
    return kHostileKinds;
}

void InsertSyntheticShop(CAppState& state, size_t count) {
    CSyntheticSite(count).MoveInto(state);
}

void InsertHostileSite(CAppState& state, const std::string& kind, size_t count) {
    CSyntheticSite(kind, count).MoveInto(state);
}
