#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

// The plain record of a microblog user: its id, nickname and gender.
struct WeiboDataUser {
    quint64 uid = 0;
    QString nickname;
    qint64 gender = 0;

    // From a reply's user dictionary ("uid", "nickname", "gender" read at 32 bits).
    static std::shared_ptr<WeiboDataUser> initWithDictionary(const QVariantMap& dictionary);
};

using WeiboDataUserPtr = std::shared_ptr<WeiboDataUser>;
