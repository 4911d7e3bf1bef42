#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One person recommended to the login user by the organisation's student recommendations, and
// why: "同乡" (same home town) or "同学" (schoolmate). `followIt` is set by the screen.
struct FriendRecommend {
    std::uint64_t uid = 0;
    QString name;
    bool followIt = false;
    QString relationship;

    // "rfid" as the uid, "username" as the name, "flag" 1 as "同乡" and anything else as "同学".
    static std::shared_ptr<FriendRecommend> instanceWithDictionary(const QVariantMap& entry);
};

using FriendRecommendPtr = std::shared_ptr<FriendRecommend>;
