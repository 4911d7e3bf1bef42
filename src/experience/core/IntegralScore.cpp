#include "experience/core/IntegralScore.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

namespace {

void readScoreBase(IntegralScoreBase& score, const QVariantMap& reply)
{
    assign(score.qwUid, uint64Field(reply, QStringLiteral("uid")));
    assign(score.qwTotalScore, uint64Field(reply, QStringLiteral("totalscore")));
    assign(score.qwUpdateTime, uint64Field(reply, QStringLiteral("updatetime")));
    score.level = IntegralILevel::levelFromDictionary(reply.value(QStringLiteral("scorelevel")));
}

} // namespace

IntegralItem IntegralItem::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    IntegralItem item;
    assign(item.swopenFlag, numberField(reply, QStringLiteral("isopen")));
    assign(item.qwAddTime, uint64Field(reply, QStringLiteral("addtime")));
    assign(item.qwUpdateTime, uint64Field(reply, QStringLiteral("updatetime")));
    assign(item.swStatus, numberField(reply, QStringLiteral("status")));
    assign(item.dwAddScore, numberField(reply, QStringLiteral("addscore")));
    assign(item.strItemCode, textField(reply, QStringLiteral("itemcode")));
    assign(item.strItemName, textField(reply, QStringLiteral("itemname")));
    assign(item.strJoinUrl, textField(reply, QStringLiteral("joinurl")));
    assign(item.strItemMsg, textField(reply, QStringLiteral("itemMsg")));
    if (isNumber(reply.value(QStringLiteral("scoretype"))))
        item.numScoreType = reply.value(QStringLiteral("scoretype"));
    return item;
}

IntegralScore IntegralScore::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    IntegralScore score;
    readScoreBase(score, reply);
    assign(score.qwUnitId, uint64Field(reply, QStringLiteral("unitid")));
    assign(score.qwGetScore, uint64Field(reply, QStringLiteral("getscore")));
    return score;
}

IntegralUserScore IntegralUserScore::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    IntegralUserScore score;
    readScoreBase(score, reply);
    assign(score.qwUnUsed, uint64Field(reply, QStringLiteral("unusedscore")));
    assign(score.qwConsumeScore, uint64Field(reply, QStringLiteral("consumescore")));
    return score;
}
