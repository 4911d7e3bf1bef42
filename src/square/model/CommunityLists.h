#pragma once

// The pages of hot and recommended communities, the reasons of a recommendation, and the praise
// list of the news comments.

#include "square/model/CommunityInfo.h"

#include "ui_framework/model/CommonList.h"

#include <memory>

// A friend who is a member of a recommended community.
struct FriendInfo : ZqBaseModel {
    quint64 uid = 0;
    QString name;
    QString avatar;

    FORUM_KEY_TABLE(FriendInfo)
};

// Why a community is recommended: `type` says which of the other fields applies.
struct RecommendReasonInfo : ZqBaseModel {
    QString type; // "user", "tags" or "community"
    std::shared_ptr<FriendInfo> friendInfo;          // "user"
    QString tagName;                                 // "tags"
    std::shared_ptr<FriendCommunityInfo> community;  // "community"

    FORUM_KEY_TABLE(RecommendReasonInfo)
};

// A recommended community with its reason ("source").
struct RecommendCommunityInfo : CommunityInfo {
    std::shared_ptr<RecommendReasonInfo> recommendReason;

    FORUM_KEY_TABLE(RecommendCommunityInfo)
};

// One page of hot communities (items: CommunityInfo), cut at a version of the ranking.
class HotCommunityList : public CommonList {
public:
    quint64 ghostVersion = 0;  // "ghost_v", sent back for the following pages
    quint64 latestVersion = 0; // "latest_v"

    static std::vector<ZEBJSONProperty<HotCommunityList>> JSONKeyPathsByPropertyKey();
};

// The team counterpart; no request fills it.
class HotTeamList : public CommonList {
public:
    quint64 ghostVersion = 0;
    quint64 latestVersion = 0;
};

// One page of recommended communities (items: RecommendCommunityInfo).
class RecommendCommunityList : public CommonList {
public:
    static std::vector<ZEBJSONProperty<RecommendCommunityList>> JSONKeyPathsByPropertyKey()
    {
        return listPropertiesOf<RecommendCommunityList>();
    }
};

// A praise list with whether the current user praised; built from a forum praise list.
class PraiseList : public CommonList {
public:
    bool isPraised = false;
};
