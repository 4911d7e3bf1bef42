#pragma once

#include "foundation/event/NotificationObservers.h"

#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>

// The login user's follows and unfollows as the relation notifications announce them, for the
// screens whose rows show whether the login user follows a person. A notice's object is the pair
// [follower id, followed id]; only the login user's own pairs concern those rows.
namespace login_user_follows {

// The person the login user followed or unfollowed; none for another follower's pair or a
// malformed one.
std::optional<std::uint64_t> changedUid(const QVariantList& pair);

// Marks the first record of the person the login user's pair names as followed or not (its
// `followIt`); answers its row, or -1 when the pair is not the login user's or names nobody
// listed. `uidOf` reads a record's uid.
template<typename Records, typename UidOf>
int markFollowed(Records& records, const QVariantList& pair, bool followed, UidOf uidOf)
{
    const std::optional<std::uint64_t> uid = changedUid(pair);
    if (!uid)
        return -1;
    for (int row = 0; row < int(records.size()); ++row) {
        if (uidOf(*records[row]) == *uid) {
            records[row]->followIt = followed;
            return row;
        }
    }
    return -1;
}

// Registers for both notices (posted on the main thread) through the friends interface, when
// there is one: `changed` gets each notice's pair and whether it was a follow.
void observe(NotificationObservers& observers, std::function<void(const QVariantList& pair, bool followed)> changed);

} // namespace login_user_follows
