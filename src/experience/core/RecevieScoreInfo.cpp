#include "experience/core/RecevieScoreInfo.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

RecevieScoreInfo RecevieScoreInfo::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    RecevieScoreInfo info;
    assign(info.swResultCode, numberField(reply, QStringLiteral("code")));
    assign(info.qwUnitId, uint64Field(reply, QStringLiteral("unitid")));
    assign(info.qwUid, uint64Field(reply, QStringLiteral("uid")));
    assign(info.qwExp, uint64Field(reply, QStringLiteral("exp")));
    assign(info.qwMoney, uint64Field(reply, QStringLiteral("money")));
    assign(info.swLevelUp, numberField(reply, QStringLiteral("levelup")));
    assign(info.qwReceiveTime, uint64Field(reply, QStringLiteral("receivetime")));
    assign(info.strMsg, textField(reply, QStringLiteral("msg")));
    return info;
}
