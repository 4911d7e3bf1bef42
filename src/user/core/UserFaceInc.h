#pragma once

#include <QVariantMap>

#include <cstdint>
#include <optional>

// One avatar-change increment: the newest avatar and show-picture change times of a person, as
// the user service lists them ("uid", "facetime", "walltime") and table `userfaceincrement`
// keeps them. A value: copied, never shared.
struct UserFaceInc {
    std::uint64_t uid = 0;
    std::uint64_t avatarUpdatetime = 0;
    // 0: the person has no show picture.
    std::uint64_t showUpdatetime = 0;
    // The change type of the table's type column; 0 for increments from the server.
    std::int64_t eFaceType = 0;

    bool operator==(const UserFaceInc&) const = default;

    // An increment from one element of the service's list; nothing for an element that is not
    // an object or whose values are of the wrong kind. Missing keys stay 0; unknown keys and
    // nulls are logged and ignored.
    static std::optional<UserFaceInc> fromJSONDictionary(const QVariant& element);
};
