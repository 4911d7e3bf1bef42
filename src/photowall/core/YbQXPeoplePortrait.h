#pragma once

#include "photowall/core/YbQXPeopleAvatar.h"

#include <QString>

#include <memory>

// One person on a portrait wall: the avatar entry with the user's class, the portrait picture's
// address, whether that picture is a square avatar, and whether the user has no unified
// account yet. Read-only once built; any thread.
struct YbQXPeoplePortrait : YbQXPeopleAvatar {
    QString _class = QStringLiteral("");
    QString portrait = QStringLiteral("");
    bool bIsAvatar = false;
    bool notBindUpAccount = false;
};

using YbQXPeoplePortraitPtr = std::shared_ptr<const YbQXPeoplePortrait>;
