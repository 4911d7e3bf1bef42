#pragma once

#include "weibo/core/YbQXEntpWeiboV2User.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One change of a user's follow list: who was followed (change type 1) or unfollowed (any
// other type), and when, in seconds, as the server sent it (a text or a number).
struct YbQXPeopleFollowChange {
    std::uint64_t _id = 0;
    YbQXEntpWeiboV2UserPtr user;
    std::uint64_t changeType = 0;
    std::uint64_t weiboUid = 0;
    QString timeStr = QStringLiteral("");

    static constexpr std::uint64_t kFollowed = 1;

    // "id", "user", "change_type", "weibo_uid", "ts". The ids are read as unsigned 64-bit
    // numbers: the service hands out change ids above 2^32. Any thread.
    static std::shared_ptr<YbQXPeopleFollowChange> instanceFromJsonOfFollowChange(const QVariantMap& entry);
};

using YbQXPeopleFollowChangePtr = std::shared_ptr<YbQXPeopleFollowChange>;
