#pragma once

#include "photowall/core/YbQXPeopleAvatar.h"

#include <QList>

#include <cstdint>

// The photo wall's helpers for other modules.
namespace YbPWCommonFunc {

// The walls' people from the users' stored profiles, in the ids' order; an id with no stored
// profile is left out. With `portrait` each entry is a YbQXPeoplePortrait (class, picture
// address: the portrait when the user shows one, else the avatar; unified account), else a
// plain YbQXPeopleAvatar (id and name). Blocks on the user database: background threads only.
QList<YbQXPeopleAvatarPtr> genArrPeoplePhotoForArrKivUid(const QList<std::uint64_t>& uids, bool portrait);

} // namespace YbPWCommonFunc
