#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include "find_friend/junior_and_senior/db/detail/WelcomeRecordFields.h"

#include <QVariantMap>

namespace fields = welcome_record_fields;

SeniorInfoList SeniorInfo::deCodeJsonOfDict(const QVariant& items)
{
    SeniorInfoList seniors;
    for (const QVariant& entry : items.toList()) {
        const QVariantMap item = entry.toMap();
        auto senior = std::make_shared<SeniorInfo>();
        senior->uid = fields::uid(item.value(QStringLiteral("uuid")));
        if (senior->uid == 0)
            continue;
        senior->name = fields::text(item.value(QStringLiteral("username")));
        senior->hometownCode = fields::text(item.value(QStringLiteral("birthPlace")));
        senior->highSchoolCode = fields::text(item.value(QStringLiteral("grade")));
        senior->seniorDeclar = fields::text(item.value(QStringLiteral("declares")));
        senior->professionalName = fields::text(item.value(QStringLiteral("majorname")));
        senior->joinDate = extractYearFromJoinDate(item.value(QStringLiteral("joindate")));
        senior->sex = fields::sex(item.value(QStringLiteral("gender")));
        seniors.append(senior);
    }
    return seniors;
}

QString SeniorInfo::extractYearFromJoinDate(const QVariant& joinDate)
{
    return fields::joinYear(joinDate);
}
