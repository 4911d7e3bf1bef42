// Fuzzes the relation service's replies: the reply handed to the reader the first byte picks
// (the follow, fans and black-list entries, the recommended, advised and secretly loved people,
// a follow change, the friend service's combined group list and the friend search's users).
// A group list gives one group per entry with its members' non-zero ids; the search keeps the
// users with a non-zero id, in order, and answers nothing for an empty list.
#include "JsonReply.h"

#include "sns/friend/net/FriendRequestNet.h"
#include "sns/model/FriendRecommend.h"
#include "sns/model/SNSPeople.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"
#include "sns/model/YbQXPeopleFollowChange.h"
#include "sns/model/YbQXPeopleSecretLove.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

using fuzz::check;

namespace {

void readPeople(const QVariant& reply)
{
    const QVariantMap entry = reply.toMap();
    (void)YbQXPeopleFans::instanceFromJsonOfFansList(entry);
    (void)YbQXPeopleFollow::instanceFromJsonOfFollowList(entry);
    (void)YbQXPeopleBlack::instanceFromJsonOfBlacklist(entry);
}

void readSuggestions(const QVariant& reply)
{
    const QVariantMap entry = reply.toMap();
    (void)FriendRecommend::instanceWithDictionary(entry);
    (void)YbQXPeopleAdvisedFollow::instanceFromJsonOfDictInfo(entry);
    (void)YbQXPeopleSecretLove::instanceFromJsonOfDictInfo(entry);
    check(YbQXPeopleFollowChange::instanceFromJsonOfFollowChange(entry) != nullptr);
}

void readFriendGroups(const QVariant& reply)
{
    const QJsonArray groups = QJsonValue::fromVariant(reply.toMap().value(QStringLiteral("data"))).toArray();
    const FriendRequestNet::FriendGroups decoded = FriendRequestNet::decodeFriendGroupData(groups);
    check(decoded.groups.size() == groups.size());
    qsizetype members = 0;
    for (const QJsonValue& group : groups)
        members += group.toObject().value(QStringLiteral("friends")).toArray().size();
    qsizetype kept = 0;
    for (const FriendGroupInfoPtr& group : decoded.groups) {
        kept += group->arrMember.size();
        check(!group->arrMember.contains(0));
    }
    check(kept <= members && decoded.profiles.size() <= members);
}

void readSearch(const QVariant& reply)
{
    const QVariantList users = reply.toMap().value(QStringLiteral("data")).toList();
    const auto found = FriendRequestNet::decodeSearchResultArr(users);
    check(found.has_value() != users.isEmpty());
    if (!found)
        return;
    check(found->size() <= users.size());
    for (const DetailUserInfoPtr& user : *found)
        check(user && user->qwUid != 0);
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {readPeople, readSuggestions, readFriendGroups, readSearch};
    return table;
}
