#pragma once

#include <QString>
#include <QVariantMap>

// The reply to a wish. Every field is assigned from the reply: a missing or null number reads 0,
// a missing or null "msg" leaves no text.
struct BirthdayWishInfo {
    static BirthdayWishInfo initFromDictionary(const QVariantMap& dictionary);

    quint16 resultCode = 0; // 200 on success
    QString message = QStringLiteral(""); // the server's text, shown on failure
    quint64 uid = 0;        // who received the wish
    quint64 blessCount = 0; // that user's wishes, this one included
    quint64 exp = 0;        // the experience the sender earned by it
    quint64 money = 0;
    quint64 updateTime = 0; // server time, seconds since 1970
};
