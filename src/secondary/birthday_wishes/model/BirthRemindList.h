#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One person of the daily remind list. Fields whose key is missing or null keep their defaults.
struct BirthRemindUser {
    static BirthRemindUser initFromDictionary(const QVariantMap& dictionary);

    qint64 qwUid = 0;
    qint16 swType = 0; // 1: announced five days ahead as well; else only on the day
    QString strUserName = QStringLiteral("");
    qint64 qwWorkId = 0;
    QString strBirthday = QStringLiteral(""); // "yyyyMMdd"
};

// The reply of the remind list, filled as BirthRemindUser is.
struct BirthRemindList {
    static BirthRemindList initFromDictionary(const QVariantMap& dictionary);

    qint16 swResultCode = 0; // 200 on success
    QString strMsg = QStringLiteral("");
    // In reply order; none when the reply has no list.
    std::optional<QList<BirthRemindUser>> remindUsers;
    qint64 qwUpdateTime = 0; // server time: the reminder's day
};
