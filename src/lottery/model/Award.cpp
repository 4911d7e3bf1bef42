#include "lottery/model/Award.h"

#include "lottery/model/detail/LotteryFieldReader.h"

using namespace Qt::StringLiterals;

platform::Result<Award> Award::initFromDictionary(const QVariant& dictionary)
{
    Award award;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"cate_id"_s))
        award.cate_id = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"rank"_s))
        award.rank = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.text(u"cate_name"_s))
        award.cate_name = *v;
    if (!reader.ok())
        return reader.faultError();
    return award;
}
