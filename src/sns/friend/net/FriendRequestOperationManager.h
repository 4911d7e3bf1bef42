#pragma once

#include "sns/core/SubgroupOperationInfo.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QList>
#include <QString>

#include <memory>
#include <mutex>

class HttpResult;

// The friend service of the office platform: the login user's friend groups (tags) and the
// friends filed into them. Two managers: the process's one on the "main" host and a second on
// the "portal" host under "/friend/api" (getNewManager()) for the tag operations and moves.
// Every request carries the current session's cookies, taken afresh per request.
//
// Every operation is synchronous: it blocks the calling thread (never the main one) until the
// reply came or the time-out passed, and answers the finished request, whose response, bytes
// and parsed reply the caller reads. Thread-safe.
class FriendRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    static constexpr int kMemberPageSize = 50;
    // More member pages than any user has: a service that keeps announcing more than it
    // delivers is not asked for ever.
    static constexpr int kMaxMemberPages = 1000;

    static FriendRequestOperationManager& instance();
    // A manager of the service at that base URL, with the configured time-out.
    explicit FriendRequestOperationManager(const QUrl& baseURL);

    // The manager on the "portal" host's "/friend/api", made on the first call.
    FriendRequestOperationManager& getNewManager();

    // The groups of "friend/list" with their members of every "friend/listmember" page joined
    // in: {"data": [{"tagid", "tagname", "friends": [...]}]} with code 200, groups in list
    // order, friends in page order (friends of an unknown tag dropped). A failed list answers
    // its status, text, cookies and URL. A failed or unreadable member page fails the whole
    // fetch with its status, so no caller mistakes a group list without members for the truth;
    // paging ends at "total", at an empty page or after kMaxMemberPages.
    std::shared_ptr<HttpResult> getFriendGroupList();

    OperationPtr addFriendTagWithTagName(const QString& name);
    // One request with every operation in order: renames {"op": "u", "tagid", "tagname"},
    // deletions {"op": "d", "tagid"}.
    OperationPtr renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations);
    OperationPtr renameFriendTagWithTid(quint32 tagId, const QString& name);
    OperationPtr delFriendTagWithTid(quint32 tagId);
    // "comment" is sent only when not empty.
    OperationPtr changeFriendTag(quint64 uid, quint32 tagId, const QString& comment);
    // Type 0 by user name, 1 work id, 2 student id, 3 mobile phone, 4 e-mail; the text is a
    // percent-encoded query value.
    OperationPtr searchUserWithCondition(const QString& text, int type);
    OperationPtr requestAddFriend(quint64 uid, const QString& note);
    OperationPtr agreeAddFriend(quint64 uid, quint32 tagId);
    OperationPtr addFollowFriend(quint64 uid, const QString& note, quint32 tagId);
    OperationPtr delFollowFriend(quint64 uid);
    OperationPtr moveFollowFriend(quint64 uid, quint32 tagId);
    OperationPtr getUnitCustomServices();

    // The body of a tag operation list.
    static QVariantList tagOperationsBody(const QList<SubgroupOperationInfoPtr>& operations);
    // The query key of a user search type; empty for an unknown type.
    static QString searchKeyForType(int type);

private:
    OperationPtr get(const QString& path);
    OperationPtr post(const QString& path, const QVariant& body);

    std::once_flag m_secondOnce;
    std::unique_ptr<FriendRequestOperationManager> m_second; // made once under m_secondOnce
};
