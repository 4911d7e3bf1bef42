#pragma once

// The square's community and team records as the home record, the lists and the recommendation
// reasons carry them.

#include "forum_sdk/model/ForumBaseModel.h"
#include "ui_framework/model/ZqBaseModel.h"

#include <QVariantMap>

#include <memory>

// The current user's role in a community.
enum CommunityRoleType : qint64 {
    CommunityRoleNoMember = 0,
    CommunityRoleNormalMember = 1,
    CommunityRoleCreater = 2,
    CommunityRoleManager = 3,
};

// One community as the server describes it.
struct CommunityInfo : ZqBaseModel {
    quint64 communityId = 0; // "id"
    QString name;
    QString intro;
    QString avatar;  // the file key as sent; the lists put the absolute address in its place
    quint64 membersTotal = 0; // "members_total"
    qint64 role = CommunityRoleNoMember; // the numbers 0 to 3; anything else keeps 0
    quint64 imGroupId = 0; // "im_gid"

    FORUM_KEY_TABLE(CommunityInfo)
    // Written with the keys it is read from.
    QVariantMap JSONDictionary() const;
    static const forum::ValueTable& roleJSONTransformer();

protected:
    // The key table of a record that extends this one starts with these.
    template<typename T>
    static std::vector<ZEBJSONProperty<T>> communityKeys();
};

// The minimal community named by a recommendation reason.
struct FriendCommunityInfo : ZqBaseModel {
    quint64 communityID = 0; // "id"
    QString name;

    FORUM_KEY_TABLE(FriendCommunityInfo)
};

// The current user's role in a team.
enum TeamRoleType : qint64 {
    TeamRoleNoFollow = 0,
    TeamRoleFollow = 1,
    TeamRoleManager = 2,
    TeamRoleCreater = 3,
};

struct ForumTeamInfo;

// One team as the lists show it; filled in code from the forum's team records. Its JSON keys
// are its field names.
struct TeamInfo : ZqBaseModel {
    quint64 teamId = 0;
    QString name;
    QString intro;
    QString avatar; // absolute thumbnail address; empty when the team has no picture
    quint64 followTotal = 0;
    qint64 role = TeamRoleNoFollow;
    // The forum's file id of the picture, beside its address, so an edit without a new picture
    // can keep it. Not stored.
    quint64 avatarId = 0;

    // A search result: the intro without line feeds, the thumbnail address of the file id (0
    // too), role 0 for a role outside 0 to 3.
    static std::shared_ptr<TeamInfo> initWithForumTeam(const ForumTeamInfo& team);

    FORUM_KEY_TABLE(TeamInfo)
    QVariantMap JSONDictionary() const;
};

template<typename T>
std::vector<ZEBJSONProperty<T>> CommunityInfo::communityKeys()
{
    using namespace Qt::StringLiterals;
    return {ZEBJSONProperty<T>::template member<quint64>(u"communityId"_s, u"id"_s, &T::communityId),
            ZEBJSONProperty<T>::template member<QString>(u"name"_s, u"name"_s, &T::name),
            ZEBJSONProperty<T>::template member<QString>(u"intro"_s, u"intro"_s, &T::intro),
            ZEBJSONProperty<T>::template member<QString>(u"avatar"_s, u"avatar"_s, &T::avatar),
            ZEBJSONProperty<T>::template member<quint64>(u"membersTotal"_s, u"members_total"_s, &T::membersTotal),
            forum::valueTable<T>(u"role"_s, u"role"_s, &T::role, roleJSONTransformer()),
            ZEBJSONProperty<T>::template member<quint64>(u"imGroupId"_s, u"im_gid"_s, &T::imGroupId)};
}
