#include "backpack/core/RankingListRequestResultBean.h"

#include <QVariantMap>

namespace {

// A count of a row: a number, or 0 when it is missing or null; nothing for another kind.
std::optional<std::uint64_t> rankCountOf(const QVariantMap& row, const QString& key)
{
    const QVariant value = row.value(key);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toULongLong();
    default:
        return std::nullopt;
    }
}

// One row; nothing when the element is no object or a count no number.
std::optional<RankingListRankBean> rankRowOf(const QVariant& element, bool withName)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap row = element.toMap();
    const auto uid = rankCountOf(row, QStringLiteral("uid"));
    const auto rank = rankCountOf(row, QStringLiteral("rank"));
    const auto total = rankCountOf(row, QStringLiteral("total"));
    if (!uid || !rank || !total)
        return std::nullopt;
    RankingListRankBean bean;
    bean.uid = *uid;
    bean.rank = *rank;
    bean.total = *total;
    if (withName) {
        const QVariant nickname = row.value(QStringLiteral("nickname"));
        bean.name = nickname.typeId() == QMetaType::QString ? nickname.toString() : QString();
    }
    return bean;
}

// The "data" member: a list, nothing when it is missing or null, else a fault (no value).
std::optional<QVariantList> rankRowsOf(const QVariantMap& reply)
{
    const QVariant data = reply.value(QStringLiteral("data"));
    if (data.typeId() == QMetaType::UnknownType || data.typeId() == QMetaType::Nullptr)
        return QVariantList();
    if (data.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return data.toList();
}

} // namespace

std::optional<QList<RankingListRankBean>> RankingListRequestResultBean::decodeGetFlowerRankingList(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const auto data = rankRowsOf(reply.toMap());
    if (!data)
        return std::nullopt;
    QList<RankingListRankBean> rows;
    for (const QVariant& element : *data) {
        auto row = rankRowOf(element, true);
        if (!row)
            return std::nullopt;
        rows.append(std::move(*row));
    }
    return rows;
}

QList<RankingListRankBean> RankingListRequestResultBean::decodeGetSecretLoveRankingList(const QVariant& result)
{
    QList<RankingListRankBean> rows;
    const auto data = rankRowsOf(result.toMap());
    for (const QVariant& element : data.value_or(QVariantList())) {
        if (auto row = rankRowOf(element, false))
            rows.append(std::move(*row));
    }
    return rows;
}
