#pragma once

// The records of teams, team categories and tags and communities, and the bodies that create
// or change them. Roles: 0 not following, 1 following, 2 manager, 3 creator (teams); the
// community roles likewise by number.

#include "forum_sdk/model/ForumBaseModel.h"
#include "forum_sdk/model/ForumCoreRecords.h"
#include "forum_sdk/model/ForumListPages.h"

#include <QVariantList>
#include <QVariantMap>

struct ForumCategoryInfo : ForumBaseModel {
    quint64 categoryId = 0;
    QString name;
    QString intro;
    quint64 avatarId = 0;

    FORUM_KEY_TABLE(ForumCategoryInfo)
    QVariantMap JSONDictionary() const; // the edit-category body
};

struct ForumTagInfo : ForumBaseModel {
    quint64 tagId = 0;
    QString name;

    FORUM_KEY_TABLE(ForumTagInfo)
    QVariantMap JSONDictionary() const; // the edit-tag body
};

// A team in a team list; "category" and "tags" are id arrays taken as sent.
struct ForumTeamInfo : ForumBaseModel {
    quint64 teamId = 0;
    QString name;
    QString intro;
    quint64 avatar = 0; // file id
    quint64 membernum = 0;
    qint64 role = 0; // "grade"
    std::optional<QVariantList> categoryIdArr;
    std::optional<QVariantList> tagIdArr;

    FORUM_KEY_TABLE(ForumTeamInfo)
};

// A team of the team-detail reply and of the square home's hot teams.
struct ForumTeamDetailInfo : ForumBaseModel {
    quint64 teamId = 0;
    QString name;
    QString intro;
    quint64 avatar = 0;
    quint64 membernum = 0;
    qint64 role = 0;
    std::optional<QList<std::shared_ptr<ForumCategoryInfo>>> categorys;
    std::optional<QList<std::shared_ptr<ForumTagInfo>>> tags;

    FORUM_KEY_TABLE(ForumTeamDetailInfo)
};

// The details of several teams: those delivered, and the ids of those that were not.
struct ForumTeamDetailInfoList : ForumBaseModel {
    quint64 succCount = 0;
    std::optional<QList<std::shared_ptr<ForumTeamDetailInfo>>> teamDetailArr;
    quint64 failCount = 0;
    std::optional<QVariantList> failTeamIdArr;

    FORUM_KEY_TABLE(ForumTeamDetailInfoList)
};

// A team of the all-teams list by status.
struct ForumTeamCompleteInfo : ForumBaseModel {
    quint64 teamId = 0;
    QString name;
    QString intro;
    quint64 avatar = 0;
    quint64 memberNum = 0;
    qint64 status = 0; // the server's, passed through
    quint64 createUid = 0;
    quint64 createAt = 0;
    std::shared_ptr<ForumCategoryInfo> categoryInfo;
    std::optional<QList<std::shared_ptr<ForumTagInfo>>> tagArr;
    std::optional<ForumUserInfo> creator;

    FORUM_KEY_TABLE(ForumTeamCompleteInfo)
};

// A page of hot teams, cut from hot-list version `ghostVersion`.
struct ForumHotTeamList : ForumBaseModel {
    quint64 total = 0;
    std::optional<QList<std::shared_ptr<ForumTeamInfo>>> list;
    quint64 ghostVersion = 0;
    quint64 latestVersion = 0;

    FORUM_KEY_TABLE(ForumHotTeamList)
};

// A community of a complex-search result; its avatar is text.
struct ForumCommunityInfo : ForumBaseModel {
    quint64 communityId = 0;
    QString name;
    QString intro;
    QString avatar;
    quint64 membersTotal = 0;
    qint64 role = 0;
    quint64 imGroupId = 0;

    FORUM_KEY_TABLE(ForumCommunityInfo)
};

// The body of a new team: every field set, so nothing goes out as null.
struct ForumCreateTeamInfo : ForumBaseModel {
    QString name = QStringLiteral("");
    QVariantList categoryIds;
    QVariantList tagIds;
    QString intro = QStringLiteral("");
    quint64 avatarId = 0;

    QVariantMap JSONDictionary() const;
};

// The body of a team change: texts and lists left unset go out as null.
struct ForumEditTeamInfo : ForumBaseModel {
    quint64 teamId = 0;
    QString name;
    std::optional<QVariantList> categoryIds;
    std::optional<QVariantList> tagIds;
    QString intro;
    quint64 avatarId = 0;

    QVariantMap JSONDictionary() const;
};

struct ForumCreateCategoryInfo : ForumBaseModel {
    QString name = QStringLiteral("");
    QString intro = QStringLiteral("");
    quint64 avatarId = 0;

    QVariantMap JSONDictionary() const;
};

struct ForumCreateTagInfo : ForumBaseModel {
    QString name = QStringLiteral("");

    QVariantMap JSONDictionary() const;
};

struct ForumCreateTeamResult : ForumBaseModel {
    quint64 teamId = 0;
    QString msg;

    FORUM_KEY_TABLE(ForumCreateTeamResult)
};

// The follow state is not in it: that is the teams' role.
struct ForumFollowTeamResult : ForumBaseModel {
    QString msg;

    FORUM_KEY_TABLE(ForumFollowTeamResult)
};
