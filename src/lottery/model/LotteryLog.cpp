#include "lottery/model/LotteryLog.h"

#include "lottery/model/detail/LotteryFieldReader.h"

using namespace Qt::StringLiterals;

platform::Result<LotteryLog> LotteryLog::initFromDictionary(const QVariant& dictionary)
{
    LotteryLog log;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"id"_s))
        log.dwLogId = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"uid"_s))
        log.qwUid = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.text(u"user_name"_s))
        log.strName = *v;
    if (const auto v = reader.integer(u"prize_id"_s))
        log.prizeInfo.dwPrizeId = *v;
    if (const auto v = reader.integer(u"type"_s))
        log.prizeInfo.ltType.dwId = *v;
    if (const auto v = reader.integer(u"rank"_s))
        log.prizeInfo.swRank = static_cast<std::uint16_t>(*v);
    if (const auto v = reader.text(u"prize_name"_s))
        log.prizeInfo.strPrizeName = *v;
    if (const auto v = reader.integer(u"create_dt"_s))
        log.qwLotteryTime = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"flag"_s))
        log.swFlag = static_cast<std::uint16_t>(*v);
    if (const auto v = reader.integer(u"status"_s))
        log.swStatus = static_cast<std::uint16_t>(*v);
    if (const auto v = reader.integer(u"sale"_s))
        log.swSale = static_cast<std::uint16_t>(*v);
    if (const auto v = reader.text(u"comment"_s))
        log.strComment = *v;
    if (!reader.ok())
        return reader.faultError();
    return log;
}

std::uint64_t LotteryLog::getContactUID() const
{
    const qsizetype open = strComment.indexOf(u'（');
    const qsizetype close = strComment.indexOf(u'）');
    if (open < 0 || close < 0 || close < open)
        return 0;
    const QStringView between = QStringView(strComment).mid(open + 1, close - open - 1);
    return static_cast<std::uint64_t>(lottery_model::LotteryFieldReader::leadingInteger(between));
}
