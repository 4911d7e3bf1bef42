// Fuzzes the second-hand market's replies: a deal as the detail page reads it, and the deal
// lists as the market and the own summary read them. A list gives one deal per entry.
#include "JsonReply.h"

#include "secondary/model/SecondaryModel.h"

using fuzz::check;

namespace {

void readDeal(const QVariant& reply)
{
    (void)DealItem::initFromDictionary(reply);
}

void readLists(const QVariant& reply)
{
    const QVariant data = reply.toMap().value(QStringLiteral("data"));
    const QList<DealItem> deals = SecondaryModel::GetDealListFromDict(data);
    check(deals.size() == (data.typeId() == QMetaType::QVariantList ? data.toList().size() : 0));
    check(SecondaryModel::GetDealListFromDict(reply).size() == (reply.typeId() == QMetaType::QVariantList ? reply.toList().size() : 0));
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {readDeal, readLists};
    return table;
}
