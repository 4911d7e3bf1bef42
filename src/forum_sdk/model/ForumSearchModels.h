#pragma once

// The complex search's result and the hits of a post search page.

#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumTeamModels.h"

// The first matches of each kind with the totals of all matches.
struct ForumComplexSearchResult : ForumBaseModel {
    quint64 teamTotal = 0;
    std::optional<QList<std::shared_ptr<ForumTeamInfo>>> teamArr;
    quint64 communityTotal = 0;
    std::optional<QList<std::shared_ptr<ForumCommunityInfo>>> communityArr;
    quint64 postTotal = 0;
    std::optional<QList<ForumPostInfoPtr>> postArr;

    FORUM_KEY_TABLE(ForumComplexSearchResult)
};

struct ForumSearchPost : ForumBaseModel {
    quint64 postId = 0;
    QString matchText;
    ForumPostInfoPtr post;

    FORUM_KEY_TABLE(ForumSearchPost)
};
