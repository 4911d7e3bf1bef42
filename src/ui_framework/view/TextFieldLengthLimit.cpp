#include "ui_framework/view/TextFieldLengthLimit.h"

#include <algorithm>

namespace textfieldlimit {

QString leftOnWholeCharacters(const QString& text, qsizetype length)
{
    qsizetype cut = std::clamp<qsizetype>(length, 0, text.size());
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut);
}

bool shouldChangeWithinLimit(NSRange range, const QString& replacement, qsizetype limit)
{
    return range.length > 0 || replacement == QStringLiteral("\n") || range.location < limit;
}

Decision shouldChangeCuttingToLimit(const QString& text, NSRange range, const QString& replacement, qsizetype limit)
{
    if (text.size() > limit)
        return {false, leftOnWholeCharacters(text, limit), false};
    if (replacement.size() + text.size() - range.length > limit) {
        const QString kept = leftOnWholeCharacters(replacement, range.length + limit - text.size());
        QString cut = text;
        cut.replace(range.location, range.length, kept);
        return {false, cut, true};
    }
    if (range.length > 0 || replacement == QStringLiteral("\n"))
        return {true, std::nullopt, false};
    return {range.location < limit, std::nullopt, false};
}

} // namespace textfieldlimit
