/*
 * One jar, built on the first call and shared by every later caller.
 */
#include "crawler/crawl_cookie_jar.h"

CCookieJar& CrawlCookieJar() {
    static CCookieJar jar;
    return jar;
}
