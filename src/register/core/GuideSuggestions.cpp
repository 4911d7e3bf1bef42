#include "register/core/GuideSuggestions.h"

#include <QVariantList>

GuideSuggestions GuideSuggestions::parse(const QVariantMap& reply, quint64 currentUid)
{
    GuideSuggestions suggestions;
    const QVariantList data = reply.value(QStringLiteral("data")).toList();
    for (const QVariant& entry : data) {
        const QVariantMap person = entry.toMap();
        const quint64 uid = person.value(QStringLiteral("uid")).toULongLong();
        if (uid == currentUid)
            continue;
        suggestions.people << QNSchoolMatesModel::initWithType(person.value(QStringLiteral("relationship")).toInt(),
                                                               person.value(QStringLiteral("name")).toString(), uid);
    }
    const QVariantMap info = reply.value(QStringLiteral("info")).toMap();
    suggestions.info = QNSchoolMatesInfoModel::initWithAreacode(
        QString::number(info.value(QStringLiteral("areacode")).toLongLong()),
        info.value(QStringLiteral("highschoolcode")).toString(), info.value(QStringLiteral("classmatenum")).toInt(),
        info.value(QStringLiteral("townsmennum")).toInt());
    return suggestions;
}
