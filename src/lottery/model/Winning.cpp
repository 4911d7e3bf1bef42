#include "lottery/model/Winning.h"

#include "lottery/model/detail/LotteryFieldReader.h"

using namespace Qt::StringLiterals;

platform::Result<Winning> Winning::initFromDictionary(const QVariant& dictionary)
{
    Winning winning;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"id"_s))
        winning.winningID = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"prize_id"_s))
        winning.prize_id = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"cate_id"_s))
        winning.cate_id = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"rank"_s))
        winning.rank = static_cast<std::uint64_t>(static_cast<std::int32_t>(*v));
    if (const auto v = reader.text(u"prize_name"_s))
        winning.prize_name = *v;
    if (const auto v = reader.integer(u"flag"_s))
        winning.flag = static_cast<std::uint64_t>(*v);
    if (!reader.ok())
        return reader.faultError();
    return winning;
}
