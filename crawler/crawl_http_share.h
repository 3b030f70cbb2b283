#pragma once

#include "platform/http_share.h"

// What the requests of every worker share for the program run: cookies, kept in
// memory (a cookie one site sets goes out with the later requests to it), and
// TLS sessions, which later connections to the same host resume.
CHttpShare& CrawlHttpShare();
