#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/url_record.h"

// A record for the explorer tests: an internal HTML page answered 200 unless
// the test changes it.
CUrlRecord MakeGridRecord(const std::wstring& uri);

// Copies records into the state's list, numbered in list order as after a crawl.
void FillRecords(CAppState& state, const std::vector<CUrlRecord>& records);

// The URIs of rows, in their order.
std::vector<std::wstring> RowUris(const std::vector<const CUrlRecord*>& rows);
