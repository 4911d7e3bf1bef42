#include "experience/core/SignInInfo.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

SignInInfo SignInInfo::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    SignInInfo info;
    assign(info.swResultCode, numberField(reply, QStringLiteral("code")));
    assign(info.qwUnitId, uint64Field(reply, QStringLiteral("unitid")));
    assign(info.qwUid, uint64Field(reply, QStringLiteral("uid")));
    assign(info.qwTotalExp, uint64Field(reply, QStringLiteral("totalexp")));
    assign(info.qwTotalMoney, uint64Field(reply, QStringLiteral("totalmoney")));
    assign(info.qwTotalFlower, uint64Field(reply, QStringLiteral("totalflower")));
    assign(info.swLevelUp, numberOrTextField(reply, QStringLiteral("levelup")));
    assign(info.qwUpdateTime, uint64Field(reply, QStringLiteral("updatetime")));
    assign(info.strMsg, textField(reply, QStringLiteral("msg")));
    assign(info.strDate, textField(reply, QStringLiteral("signday")));
    for (const QVariant& item : reply.value(QStringLiteral("signitems")).toList())
        info.arrSignInItems.append(IntegralItem2::initFromDictionary(item));
    assign(info.swSignInStatus, numberField(reply, QStringLiteral("signstatus")));
    assign(info.fullSignStatus, numberField(reply, QStringLiteral("fullsignstatus")));
    assign(info.fullSignPercent, doubleField(reply, QStringLiteral("fullsignpercent")));
    return info;
}
