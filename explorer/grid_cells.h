#pragma once

#include <array>
#include <string>

#include "core/url_record.h"

constexpr int kGridColumnCount = 20;

// One column of the explorer list: header text number, alignment and initial
// width in toolbar-button units.
struct CGridColumn {
    int headerText;
    bool alignRight;
    int widthUnits;
};

extern const std::array<CGridColumn, kGridColumnCount> kGridColumns;

// Indexes into the shared small icon list.
enum GridIcon {
    kIconExternal = 2,
    kIconClientError = 3,
    kIconServerError = 4,
    kIconHtmlPage = 5,
    kIconEmailLink = 6,
    kIconPermanentRedirect = 9,
    kIconRedirect = 10,
    kIconOtherResource = 11,
    kIconImage = 12,
    kIconScript = 13,
    kIconStyleSheet = 14,
};

// The icon of a record's row.
int GridRowIcon(const CUrlRecord& record);

// The text of one cell; skipExternal is the current project's SKIPEXTERNAL.
std::wstring GridCellText(const CUrlRecord& record, int column, bool skipExternal);
