/*
 * One share object, built on the first call and returned to every later caller.
 */
#include "crawler/crawl_http_share.h"

CHttpShare& CrawlHttpShare() {
    static CHttpShare share;
    return share;
}
