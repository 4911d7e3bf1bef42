// Fuzzes the item, gift, flower and ranking replies: the reply handed to the reader the first
// byte picks (the gift box with each gift's greeting as the gift box draws it, the backpack, the
// item-type catalogue, a use's yield, an item entry, a user's flower record and messages, the
// flower lists, a flower send and the flower and secret-love rankings). A list gives no more
// records than the reply lists; a catalogue entry's thank-you texts read back from the text the
// store keeps; a flower voice's local name is a plain file name.
#include "JsonReply.h"

#include "backpack/core/BpItemIds.h"
#include "backpack/core/BpItemTypeList.h"
#include "backpack/core/BpUseItem.h"
#include "backpack/core/FlowerMessage.h"
#include "backpack/core/MyItemList.h"
#include "backpack/core/PersonFlowerList.h"
#include "backpack/core/RankingListRequestResultBean.h"
#include "backpack/core/SendFlower.h"
#include "backpack/gift/GiftBoxGift.h"

#include <QRegularExpression>

using fuzz::check;

namespace {

QVariant dataOf(const QVariant& reply)
{
    return reply.toMap().value(QStringLiteral("data"));
}

// What the voice folder may hold a downloaded voice under.
void checkVoiceName(const FlowerMessage& message)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    check(message.voiceNameKey.isEmpty() || plain.match(message.voiceNameKey).hasMatch());
    check(message.voiceNameKey.isEmpty() == message.voicePath.isEmpty());
}

void readGifts(const QVariant& reply)
{
    const QList<BpGiveItem> gifts = BpGiveItem::deCodeJsonOfDict(dataOf(reply));
    check(gifts.size() <= dataOf(reply).toList().size());
    for (const BpGiveItem& gift : gifts)
        check((backpack_gift::greetingDocument(gift.message) == nullptr) == gift.message.isEmpty());
}

void readCatalogue(const QVariant& reply)
{
    for (const BpItemTypeList& type : BpItemTypeList::deCodeJsonOfDict(dataOf(reply))) {
        check(!type.iconurl.contains(QStringLiteral("ICONSIZE")));
        check(BpItemTypeList::thankMessagesOfJson(type.jsonstr) == type.thankmsgArr);
    }
}

void readFlowerMessages(const QVariant& reply)
{
    const QVariantMap map = reply.toMap();
    const FlowerInfo info = FlowerInfo::instanceFromJsonOfDict(map);
    checkVoiceName(FlowerMessage::instanceFromFlowerInfo(info));
    for (const std::int64_t type : {FlowerMessage::kThankMessage, FlowerMessage::kGiverMessage})
        checkVoiceName(FlowerMessage::netReqFromJsonOfDict(map, type));
    checkVoiceName(FlowerMessage::instanceFromJsonOfDict(map));
}

void readFlowerLists(const QVariant& reply)
{
    for (const QVariant& entry : dataOf(reply).toList()) {
        for (const int list : {PersonFlowerList::kReceivedList, PersonFlowerList::kSentList}) {
            const PersonFlowerList row = PersonFlowerList::instanceFromJsonOfDict(entry.toMap(), list);
            check(row.name == QString::number(row.qwUid));
        }
    }
}

void readRankings(const QVariant& reply)
{
    if (const auto rows = RankingListRequestResultBean::decodeGetFlowerRankingList(reply))
        check(rows->size() == dataOf(reply).toList().size());
    const QVariant result = reply.toMap().value(QStringLiteral("result"));
    check(RankingListRequestResultBean::decodeGetSecretLoveRankingList(result).size() <= dataOf(result).toList().size());
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::RichText;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        readGifts,
        [](const QVariant& reply) { check(MyItemList::deCodeJsonOfDict(dataOf(reply)).size() <= dataOf(reply).toList().size()); },
        readCatalogue,
        [](const QVariant& reply) { (void)BpUseItem::deCodeJsonOfDict(reply.toMap()); },
        [](const QVariant& reply) { (void)BpItemIds::fromDictionary(reply.toMap()); },
        readFlowerMessages,
        readFlowerLists,
        [](const QVariant& reply) { (void)SendFlower::instanceFromJsonOfDict(reply.toMap()); },
        readRankings,
    };
    return table;
}
