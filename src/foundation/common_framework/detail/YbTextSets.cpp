#include "foundation/common_framework/detail/YbTextSets.h"

#include <QChar>

namespace yb_detail {

bool isWhiteSpace(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isWhiteSpaceOrNewline(char32_t c)
{
    return isWhiteSpace(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

QString trimmed(const QString& text, bool alsoNewlines)
{
    const auto skip = alsoNewlines ? isWhiteSpaceOrNewline : isWhiteSpace;
    // None of these characters is a surrogate, so UTF-16 units can be tested one by one.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && skip(text.at(begin).unicode()))
        ++begin;
    while (end > begin && skip(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace yb_detail
