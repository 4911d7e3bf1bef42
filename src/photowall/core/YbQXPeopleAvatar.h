#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One person on an avatar wall or in a people list: the user id and the shown name. Read-only
// once built; any thread.
struct YbQXPeopleAvatar {
    virtual ~YbQXPeopleAvatar() = default;

    std::uint64_t _id = 0;
    QString name = QStringLiteral("");
};

using YbQXPeopleAvatarPtr = std::shared_ptr<const YbQXPeopleAvatar>;
