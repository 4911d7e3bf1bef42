#include "lottery/model/PrizeInfo.h"

#include "lottery/model/detail/LotteryFieldReader.h"
#include "lottery/model/detail/LotteryRecordFault.h"

using namespace Qt::StringLiterals;

PrizeInfo PrizeInfo::initFromDictionary(const QVariant& dictionary, ErrorOut error)
{
    PrizeInfo prize;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"prize_id"_s))
        prize.dwPrizeId = *v;
    if (const auto v = reader.integer(u"type"_s))
        prize.ltType.dwId = *v;
    if (const auto v = reader.integer(u"rank"_s))
        prize.swRank = static_cast<std::uint16_t>(*v);
    if (const auto v = reader.integer(u"category"_s))
        prize.cwCategory = static_cast<std::uint8_t>(static_cast<std::int16_t>(*v));
    if (const auto v = reader.text(u"prize_name"_s))
        prize.strPrizeName = *v;
    if (const auto v = reader.text(u"short_name"_s))
        prize.strPrizeShortName = *v;
    if (const auto v = reader.integer(u"status"_s))
        prize.bEnable = *v != 0;
    if (!reader.ok())
        lottery_model::reportRecordFault(lottery_model::sourceFileName(__FILE__), u"initFromDictionary"_s,
                                         reader.fault(), dictionary, error);
    return prize;
}
