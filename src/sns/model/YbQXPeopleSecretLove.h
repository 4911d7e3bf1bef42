#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One user in a secret-love list, with the address of the user's avatar.
struct YbQXPeopleSecretLove {
    std::uint64_t _id = 0;
    QString name = QStringLiteral("");
    QString avatar = QStringLiteral("");

    // "uid" and "nickname"; the avatar from the personal-home module (none when the registry
    // holds no such module). Any thread.
    static std::shared_ptr<YbQXPeopleSecretLove> instanceFromJsonOfDictInfo(const QVariantMap& entry);
};

using YbQXPeopleSecretLovePtr = std::shared_ptr<YbQXPeopleSecretLove>;
