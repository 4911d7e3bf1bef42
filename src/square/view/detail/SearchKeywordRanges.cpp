#include "square/view/detail/SearchKeywordRanges.h"

namespace search_keyword {

QList<NSRange> rangesOfString(const QString& keyword, const QString& text)
{
    QList<NSRange> ranges;
    if (keyword.isEmpty())
        return ranges;
    qsizetype from = 0;
    while (from <= text.size()) {
        const qsizetype found = text.indexOf(keyword, from, Qt::CaseInsensitive);
        if (found < 0)
            break;
        ranges << NSRange{found, keyword.size()};
        from = found + keyword.size();
    }
    return ranges;
}

} // namespace search_keyword
