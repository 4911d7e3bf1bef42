// Fuzzes the lottery's replies: the reply handed to the decoder the first byte picks (the prize
// kinds, prizes, awards, winning records, the jackpot, a draw, the winning record pages, and the
// grade lists in the order their body writes its members). The member names of a body that is an
// object are that object's keys, each once; a grade list has one group per member, a winning page
// one record per entry.
#include "JsonReply.h"

#include "lottery/model/Award.h"
#include "lottery/model/LotteryType.h"
#include "lottery/model/PrizeInfo.h"
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/net/detail/JsonMemberOrder.h"

#include <QSet>

using fuzz::check;

namespace {

void readRecords(const QVariant& reply)
{
    std::optional<platform::Error> error;
    (void)LotteryType::initFromDictionary(reply, &error);
    (void)PrizeInfo::initFromDictionary(reply, &error);
    (void)Award::initFromDictionary(reply);
    (void)LotteryLog::initFromDictionary(reply);
    (void)Jackpot::initFromDictionary(reply);
    (void)Winning::initFromDictionary(reply);
}

void readDraw(const QVariant& reply)
{
    (void)LotteryRequestNet::decodeJackpot(reply);
    (void)LotteryRequestNet::decodeWinning(reply);
}

void readWinningPage(const QVariant& reply)
{
    const auto page = LotteryRequestNet::decodeWinningLogs(reply);
    if (page && page.value())
        check(page.value()->prize.size() == reply.toMap().value(QStringLiteral("prize")).toList().size());
}

void readGradeLists(const QVariant& reply, const QByteArray& body)
{
    const QStringList names = lottery_net::jsonMemberNames(body);
    check(QSet<QString>(names.cbegin(), names.cend()).size() == names.size());
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QStringList keys = reply.toMap().keys();
        check(QSet<QString>(names.cbegin(), names.cend()) == QSet<QString>(keys.cbegin(), keys.cend()));
    }
    const qsizetype members = reply.toMap().size();
    if (const auto winners = LotteryRequestNet::decodeGetLotteryLogList(reply, names))
        check(winners.value().size() == members);
    if (const auto prizes = LotteryRequestNet::decodeGetPrizeList(reply, names))
        check(prizes.value().size() == members);
}

void readPrizeLists(const QVariant& reply)
{
    (void)LotteryRequestNet::decodeGetLotteryLogByRank(reply);
    (void)LotteryRequestNet::decodeGetLotteryList(reply);
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        readRecords,
        readDraw,
        readWinningPage,
        readGradeLists,
        readPrizeLists,
    };
    return table;
}
