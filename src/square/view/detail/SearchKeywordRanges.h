#pragma once

#include "uikit/UIGeometry.h"

#include <QColor>
#include <QList>
#include <QString>

namespace search_keyword {

// The colour a found keyword shows in.
inline const QColor kKeywordColor(0xef, 0x5b, 0x5d);

// Every occurrence of `keyword` in `text`, ignoring letter case, left to right; each search
// starts right after the previous occurrence, so they never overlap. Ranges are in UTF-16 units
// of `text`. An empty keyword occurs nowhere.
QList<NSRange> rangesOfString(const QString& keyword, const QString& text);

} // namespace search_keyword
