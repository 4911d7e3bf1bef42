#pragma once

// The square index's reply and the home record made from it.

#include "square/model/CommunityInfo.h"
#include "square/model/PostInfo.h"
#include "square/model/SquareScopeRecords.h"

#include "forum_sdk/model/ForumTeamModels.h"

#include <QList>

#include <memory>

// The reply of "api/square/index". Any list may be missing; a missing list is empty.
struct NetSquareInfo : ZqBaseModel {
    QList<std::shared_ptr<BannerInfo>> banners;           // "banner"
    QList<ForumPostInfoPtr> hotPosts;                     // "posts"
    QList<std::shared_ptr<CommunityInfo>> communities;    // "communities"
    QList<std::shared_ptr<ForumTeamDetailInfo>> squareTeams; // "teams"

    FORUM_KEY_TABLE(NetSquareInfo)
};

// The square home record: what the home page shows and what the `square` table stores. Its JSON
// keys are its field names; its lists are never absent (empty when not set).
struct SquareInfo : ZqBaseModel {
    QList<std::shared_ptr<BannerInfo>> banners;
    QList<std::shared_ptr<HotPost>> posts;
    QList<std::shared_ptr<CommunityInfo>> communities;
    QList<std::shared_ptr<TeamInfo>> teams;

    FORUM_KEY_TABLE(SquareInfo)
    QVariantMap JSONDictionary() const;
    // The record of a JSON object; nothing when the value is no object.
    static std::shared_ptr<SquareInfo> fromJSON(const QVariant& json);
};
