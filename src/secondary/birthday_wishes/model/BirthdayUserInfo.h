#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The "data" of a user's birthday record. Every field is assigned: a missing or null number
// reads 0, a missing or null "birthday" leaves no text.
struct BirthdayUserData {
    static BirthdayUserData initFromDictionary(const QVariantMap& dictionary);

    // "yyyy-MM-dd" or "M-d"; "0000-00-00", "00-00" or empty when unknown.
    QString birthday = QStringLiteral("");
    quint64 blessCount = 0;
    quint16 isBlessed = 0; // 1 when the current user has wished this user already
};

// The reply to a user's birthday record, assigned as BirthdayUserData is.
struct BirthdayUserInfo {
    static BirthdayUserInfo initFromDictionary(const QVariantMap& dictionary);

    quint16 resultCode = 0; // 200 on success
    QString message = QStringLiteral("");
    quint64 uid = 0;
    // Only when the reply has a "data" that is not null.
    std::optional<BirthdayUserData> data;
    quint64 updateTime = 0;
};
