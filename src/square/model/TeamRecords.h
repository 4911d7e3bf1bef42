#pragma once

// The square's team records beside TeamInfo: a team's detail and the parameters of a team
// creation or edit. Filled in code from the forum SDK's team models.

#include "square/model/CommunityInfo.h"

#include "forum_sdk/model/ForumTeamModels.h"

#include <QList>
#include <QVariantList>

#include <memory>

// A team with its categories and tags as the forum's records.
struct TeamDetailInfo : TeamInfo {
    QList<std::shared_ptr<ForumCategoryInfo>> categorys;
    QList<std::shared_ptr<ForumTagInfo>> tags;
};

// What the team creation and editing screens hand to the team service.
struct EditTeamInfo : ZqBaseModel {
    quint64 teamId = 0; // the team edited; not used when creating
    QString name;
    QVariantList categoryIds; // unsigned 64-bit numbers
    QVariantList tagIds;
    QString intro;
    // The thumbnail address the team shows (the file id between "fid/" and "/size"), or the
    // decimal file id of a picture the service has just uploaded.
    QString avatar;
    // The team's known file id, sent when `avatar` names none.
    quint64 avatarId = 0;
};
