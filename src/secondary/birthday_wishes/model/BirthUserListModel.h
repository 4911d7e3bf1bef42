#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One birthday user of the window. Fields whose key is missing or null keep their defaults.
struct BirthUserModel {
    static BirthUserModel initFromDictionary(const QVariantMap& dictionary);

    qint64 qwUid = 0;
    QString strUserName = QStringLiteral("");
    qint64 qwUnitId = 0;
    qint64 qwDeptId = 0;
    QString strDeptName = QStringLiteral("");
    qint64 qwBlessCount = 0;
    qint16 swIsBlessed = 0; // 1 when the current user has wished this user already
    bool bIsAvatar = true;
    // With a "uid": the user's avatar address at size 1, from the personal home module.
    QString strPortrait = QStringLiteral("");
};

// The reply of the birthday users of the window, filled as BirthUserModel is.
struct BirthUserListModel {
    static BirthUserListModel initFromDictionary(const QVariantMap& dictionary);

    qint16 swResultCode = 0; // 200 on success
    QString strMsg = QStringLiteral("");
    QString strTip = QStringLiteral(""); // the line under the wishes screen's header
    // In reply order; none when the reply has no list.
    std::optional<QList<BirthUserModel>> birthUsers;
    qint64 qwUpdateTime = 0; // server time, seconds since 1970: the wishes screen's day
};
