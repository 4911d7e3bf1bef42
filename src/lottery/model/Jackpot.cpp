#include "lottery/model/Jackpot.h"

#include "lottery/model/detail/LotteryFieldReader.h"

#include "foundation/category/SafeDictionary.h"

using namespace Qt::StringLiterals;

platform::Result<Jackpot> Jackpot::initFromDictionary(const QVariant& dictionary)
{
    Jackpot jackpot;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"turnid"_s))
        jackpot.turnID = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"total"_s))
        jackpot.total = static_cast<std::uint64_t>(*v);
    if (const auto v = reader.integer(u"section"_s))
        jackpot.section = static_cast<std::uint64_t>(*v);
    if (const QVariant categories = reader.value(u"categories"_s); categories.isValid()) {
        if (categories.typeId() != QMetaType::QVariantList)
            reader.fail(u"\"categories\" is %1, not a list"_s.arg(lottery_model::LotteryFieldReader::kindName(categories)));
        QList<Award> awards;
        for (const QVariant& element : categories.toList()) {
            if (!reader.ok())
                break;
            if (isNullObject(element))
                continue;
            auto award = Award::initFromDictionary(element);
            if (!award)
                reader.fail(u"a category: %1"_s.arg(award.error().localizedDescription()));
            else
                awards.append(std::move(award).value());
        }
        if (reader.ok())
            jackpot.m_categories = std::move(awards);
    }
    if (!reader.ok())
        return reader.faultError();
    return jackpot;
}
