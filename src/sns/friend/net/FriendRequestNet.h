#pragma once

#include "sns/core/FriendGroupInfo.h"
#include "sns/core/SubgroupOperationInfo.h"

#include "user/core/DetailUserInfo.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>

class RequestResult;

// The friend service's requests as results: each runs its request of
// FriendRequestOperationManager synchronously (never on the main thread) and answers a
// RequestResult whose code is the HTTP status (0 without an answer) and whose hint keeps the
// default text unless said otherwise. A fetched group list replaces the stored groups; adding
// and removing a friend post the events 1502 and 1503 on the calling thread.
class FriendRequestNet {
public:
    // A friend was added or removed; the event carries the friend's uid as its extra object.
    static constexpr std::uint32_t kFriendAddedEvent = 1502;
    static constexpr std::uint32_t kFriendRemovedEvent = 1503;

    // On 200 the extend object is the groups (QList<FriendGroupInfoPtr>), already stored, and
    // their members' profiles go to the user cache; otherwise the hint is the reply's "msg",
    // when it has one.
    static std::shared_ptr<RequestResult> getFriendGroupList();
    // The extend object is {name: the new "tagid"} on 200 with a "tagid", else an empty map.
    static std::shared_ptr<RequestResult> addFriendGroupTag(const QString& name);
    // These four answer the reply text as the extend object.
    static std::shared_ptr<RequestResult> renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations);
    static std::shared_ptr<RequestResult> renameFriendTagWithTid(quint32 tagId, const QString& name);
    static std::shared_ptr<RequestResult> delFriendTagWithTid(quint32 tagId);
    static std::shared_ptr<RequestResult> moveFollowFriend(quint64 uid, quint32 tagId);
    // The extend object is {uid: tag id}; the content the reply text.
    static std::shared_ptr<RequestResult> agreeAddFriend(quint64 uid, quint32 tagId);
    // On 200 posts 1502 when the user was in no stored group yet (before anyone stores it).
    static std::shared_ptr<RequestResult> addFollowFriend(quint64 uid, const QString& note, quint32 tagId);
    // On 200 posts 1503.
    static std::shared_ptr<RequestResult> delFollowFriend(quint64 uid);

    // Posts the event of the code with status 200 and the uid as its extra object, on the
    // calling thread.
    static void postNotification(quint64 uid, std::uint32_t typeCode);

    // The groups of a combined group list, sorted by tag id, with their members (non-zero
    // uids), and the profiles of the members' records; nothing is stored.
    struct FriendGroups {
        QList<FriendGroupInfoPtr> groups;
        QList<DetailUserInfoPtr> profiles;
    };
    static FriendGroups decodeFriendGroupData(const QJsonArray& groups);
    // The groups decodeFriendGroupData() reads; replaces the stored groups with them and hands
    // the members' profiles to the user cache on the main queue.
    static QList<FriendGroupInfoPtr> praseFriendGroupData(const QJsonArray& groups);
    // The users of a user list with a non-zero uid, in order; nothing for an empty list.
    static std::optional<QList<DetailUserInfoPtr>> decodeSearchResultArr(const QVariantList& users);
};
