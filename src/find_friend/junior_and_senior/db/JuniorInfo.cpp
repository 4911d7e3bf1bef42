#include "find_friend/junior_and_senior/db/JuniorInfo.h"

#include "find_friend/junior_and_senior/db/detail/WelcomeRecordFields.h"

#include <QVariantMap>

namespace fields = welcome_record_fields;

JuniorInfoList JuniorInfo::deCodeJsonOfDict(const QVariant& items)
{
    JuniorInfoList juniors;
    for (const QVariant& entry : items.toList()) {
        const QVariantMap item = entry.toMap();
        auto junior = std::make_shared<JuniorInfo>();
        junior->uid = fields::uid(item.value(QStringLiteral("uuid")));
        if (junior->uid == 0)
            continue;
        junior->name = fields::text(item.value(QStringLiteral("username")));
        junior->professionName = fields::text(item.value(QStringLiteral("majorname")));
        junior->joinDate = extractYearFromJoinDate(item.value(QStringLiteral("joindate")));
        junior->sex = fields::sex(item.value(QStringLiteral("gender")));
        const QVariant status = item.value(QStringLiteral("status"));
        junior->isAgree = status.isValid() && !status.isNull() && status.toInt() == 1;
        juniors.append(junior);
    }
    return juniors;
}

QString JuniorInfo::extractYearFromJoinDate(const QVariant& joinDate)
{
    return welcome_record_fields::joinYear(joinDate);
}
