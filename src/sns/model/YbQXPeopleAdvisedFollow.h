#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One user advised to follow.
struct YbQXPeopleAdvisedFollow {
    std::uint64_t _id = 0;
    QString name = QStringLiteral("");
    QString avatar = QStringLiteral("");

    // "uid" and "nickname". Any thread.
    static std::shared_ptr<YbQXPeopleAdvisedFollow> instanceFromJsonOfDictInfo(const QVariantMap& entry);
};

using YbQXPeopleAdvisedFollowPtr = std::shared_ptr<YbQXPeopleAdvisedFollow>;
