#include "experience/core/IntegralItem2.h"

#include "experience/core/detail/ReplyFields.h"

using namespace experience_detail;

namespace {

void readItemFields(IntegralItem2& item, const QVariantMap& reply)
{
    assign(item.qwExp, uint64Field(reply, QStringLiteral("exp")));
    assign(item.qwMoney, uint64Field(reply, QStringLiteral("money")));
    assign(item.strItemCode, textField(reply, QStringLiteral("itemcode")));
    assign(item.strItemName, textField(reply, QStringLiteral("itemname")));
}

void readStatus(ActionItem& way, const QVariantMap& reply)
{
    assign(way.swStatus, numberField(reply, QStringLiteral("status")));
}

} // namespace

IntegralItem2 IntegralItem2::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    IntegralItem2 item;
    readItemFields(item, reply);
    assign(item.qwFlower, uint64Field(reply, QStringLiteral("flower")));
    assign(item.strTip, textField(reply, QStringLiteral("signtip")));
    return item;
}

ActionItem ActionItem::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    ActionItem way;
    way.swStatus = 0;
    readItemFields(way, reply);
    assign(way.swActionId, numberField(reply, QStringLiteral("actionid")));
    readStatus(way, reply);
    return way;
}

ActionItemExt ActionItemExt::initFromDictionary(const QVariant& dictionary)
{
    const QVariantMap reply = dictionary.toMap();
    ActionItemExt row;
    row.swScoreType = 0;
    row.strCondition.reset();
    row.strUrl.reset();
    readItemFields(row, reply);
    readStatus(row, reply);
    assign(row.swScoreType, numberField(reply, QStringLiteral("scoretype")));
    assign(row.swStatusImg, numberField(reply, QStringLiteral("statusimg")));
    assign(row.swIsOpen, numberField(reply, QStringLiteral("isopen")));
    assign(row.strCondition, textField(reply, QStringLiteral("condition")));
    assign(row.strUrl, textField(reply, QStringLiteral("url")));
    return row;
}
