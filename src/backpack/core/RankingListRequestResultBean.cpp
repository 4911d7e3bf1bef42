#include "backpack/core/RankingListRequestResultBean.h"

#include <QVariantMap>

QList<RankingListRankBean> RankingListRequestResultBean::decodeGetSecretLoveRankingList(const QVariant& result)
{
    QList<RankingListRankBean> rows;
    const QVariant data = result.toMap().value(QStringLiteral("data"));
    if (data.typeId() != QMetaType::QVariantList)
        return rows;
    for (const QVariant& element : data.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap row = element.toMap();
        rows.append({row.value(QStringLiteral("uid")).toULongLong(), row.value(QStringLiteral("rank")).toLongLong(),
                     row.value(QStringLiteral("total")).toLongLong()});
    }
    return rows;
}
