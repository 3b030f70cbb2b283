#pragma once

#include <cstddef>
#include <span>
#include <string>

class CAppState;

// Synthetic crawls for the report build, as the crawler leaves them after
// its link pass, numbered in URL order.

// The kinds of hostile crawl, each built to make some check slow or large.
std::span<const char* const> HostileSiteKinds();

// Inserts a shop of count records into the state's list.
void InsertSyntheticShop(CAppState& state, size_t count);

// Inserts a hostile crawl of the kind, of count pages (or entries).
void InsertHostileSite(CAppState& state, const std::string& kind, size_t count);
