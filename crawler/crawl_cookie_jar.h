#pragma once

#include "platform/http_client.h"

// The cookies of the crawl, kept in memory and shared by the requests of every
// worker: a cookie one site sets goes out with the later requests to it.
CCookieJar& CrawlCookieJar();
