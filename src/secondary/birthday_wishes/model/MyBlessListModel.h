#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One wish the current user received. Fields whose key is missing or null keep their defaults.
struct BlessUserModel {
    static BlessUserModel initFromDictionary(const QVariantMap& dictionary);

    qint64 qwUid = 0; // who sent it
    QString strUserName = QStringLiteral("");
    qint64 qwWorkId = 0;  // the sender's work or student number
    qint64 qwAddTime = 0; // when, seconds since 1970
};

// The reply of a page of the wishes received, filled as BlessUserModel is.
struct MyBlessListModel {
    static MyBlessListModel initFromDictionary(const QVariantMap& dictionary);

    qint16 swResultCode = 0; // 200 on success
    QString strMsg = QStringLiteral("");
    qint64 qwTotal = 0; // the wishes of all pages
    // In reply order; none when the reply has no list.
    std::optional<QList<BlessUserModel>> blessUsers;
    qint64 qwUpdateTime = 0;
};
