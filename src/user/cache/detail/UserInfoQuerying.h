#pragma once

#include "user/core/UserInfoCacheType.h"

#include <QList>

#include <cstdint>
#include <memory>

// One running query of the user-info cache at one level (table or server): the uid and the
// callbacks of every lookup waiting for it. Guarded by the lock of the map that holds it.
struct UserInfoQuerying {
    std::uint64_t uid = 0;
    QList<UserInfoCompletion> completeBlocks;

    // A record for the uid holding the callback when one is given; null for uid 0.
    static std::shared_ptr<UserInfoQuerying> userInfoQueryingWithUid(std::uint64_t uid, UserInfoCompletion complete)
    {
        if (uid == 0)
            return nullptr;
        auto querying = std::make_shared<UserInfoQuerying>();
        querying->uid = uid;
        if (complete)
            querying->completeBlocks.append(std::move(complete));
        return querying;
    }
};
