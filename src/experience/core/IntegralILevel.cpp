#include "experience/core/IntegralILevel.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

IntegralILevel IntegralILevel::levelFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    IntegralILevel level;
    assign(level.swLevel, numberOrTextField(reply, QStringLiteral("level")));
    assign(level.qwMaxScore, numberOrTextField(reply, QStringLiteral("maxscore")));
    assign(level.qwMinScore, numberOrTextField(reply, QStringLiteral("minscore")));
    return level;
}
