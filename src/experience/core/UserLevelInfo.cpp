#include "experience/core/UserLevelInfo.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

UserLevelInfo UserLevelInfo::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    const QVariantMap score = reply.value(QStringLiteral("score")).toMap();
    UserLevelInfo info;
    assign(info.swResultCode, numberField(reply, QStringLiteral("code")));
    assign(info.strMsg, textField(reply, QStringLiteral("msg")));
    assign(info.qwUid, uint64Field(score, QStringLiteral("uid")));
    assign(info.swSignInStatus, numberField(score, QStringLiteral("signstatus")));
    assign(info.swCurLotteryCount, numberField(score, QStringLiteral("lotterychance")));
    assign(info.qwTotalExp, uint64Field(score, QStringLiteral("totalexp")));
    assign(info.qwTotalMoney, uint64Field(score, QStringLiteral("totalmoney")));
    assign(info.qwUpdateTime, uint64Field(score, QStringLiteral("updatetime")));
    info.levelInfo = IntegralILevel::levelFromDictionary(score.value(QStringLiteral("levelinfo")));
    return info;
}
