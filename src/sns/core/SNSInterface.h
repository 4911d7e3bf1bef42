#pragma once

#include "sns/core/FriendGroupInfo.h"
#include "sns/core/FriendSearchResultInfo.h"
#include "sns/core/SubgroupOperationInfo.h"

#include "foundation/event/NotificationObservers.h"

#include "user/core/DetailUserInfo.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class HTTPRequestOperation;
class RequestResult;
class UIViewController;
class ZqBaseCellHandler;

// What the friends module offers the others, in its five parts. SNSInterfaceInstance adopts
// them all; the friends module's own object answers from its stores and servers.

// The answer of a relation request, on the main queue: the request, the text to show when it
// failed (empty on success), whether it succeeded, and its result.
using SNSOperationBlock = std::function<void(const std::shared_ptr<HTTPRequestOperation>& operation,
                                             const QString& errorText, bool success, const QVariant& result)>;

// Local questions about the login user's relations, answered without the network. Any thread:
// the IM queue asks whether a sender is black-listed.
class SNSFunctionInterface {
public:
    virtual ~SNSFunctionInterface() = default;

    // At most `amount` follows after `offset`, newest first, with only the id and nickname.
    virtual QList<DetailUserInfoPtr> getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount) = 0;
    // Every followed user id, newest follow first.
    virtual QList<std::uint64_t> getFollowUidOfCurrentLogin() = 0;
    virtual bool isFollowingIt(quint64 uid) const = 0;
    virtual bool isInBlackList(quint64 uid) const = 0;
};

// The relation, black-list and secret-love requests other modules send through the friends
// module, passed to its request clients as they are: each answers the running request (which
// the caller may cancel) and calls its block on the main queue. Main thread.
class SNSCommInterface {
public:
    virtual ~SNSCommInterface() = default;

    // Mode 1 puts the user on the login user's black list, mode 0 takes it off.
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivShiftBlackListRelation(int mode, quint64 uid,
                                                                                  SNSOperationBlock block) = 0;
    // Mode 1 makes the login user follow the first user of the list, mode 0 stops following it.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                                  SNSOperationBlock block) = 0;
    // One page of a user's follows (never stored from here) or fans.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                   std::uint64_t pageSize, SNSOperationBlock block) = 0;
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                 std::uint64_t pageSize, SNSOperationBlock block) = 0;
    // Follows every user of the list in one request.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbAddFollowWithArrUserID(const QList<quint64>& uids,
                                                                                     SNSOperationBlock block) = 0;
    // One page of a user's follow changes since the time.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbFollowChangeWithUserID(std::uint64_t uid, const QString& timeStr,
                                                                                     std::uint64_t pageStart, std::uint64_t pageSize,
                                                                                     SNSOperationBlock block) = 0;
    // People advised to follow: a page of the later list, or the first run's.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart,
                                                                                                std::uint64_t pageSize,
                                                                                                SNSOperationBlock block) = 0;
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbInitAdvisedFollowWithOperationBlock(SNSOperationBlock block) = 0;
    // The people found through the login user's relations.
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbNetworkCircleWithOperationBlock(SNSOperationBlock block) = 0;
    // One page of the login user's black list; whether a user is on it.
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                               std::uint64_t pageSize, SNSOperationBlock block) = 0;
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivCheckInBlackListwithUserID(std::uint64_t uid, SNSOperationBlock block) = 0;
    // Mode 1 marks the user as secretly loved, mode 0 takes the mark away.
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivSecretLoveRelation(int mode, std::uint64_t uid, SNSOperationBlock block) = 0;
    // Whom the login user secretly loves, and how many secretly love the login user.
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveDestWithOperationBlock(SNSOperationBlock block) = 0;
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveSourceWithOperationBlock(SNSOperationBlock block) = 0;
    // A secret-love ranking, and the ranking entrance of the photo wall.
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivRankSecretLoveWithDeptid(std::uint64_t deptid, std::int64_t gender,
                                                                                    std::int64_t count, std::int64_t rankMin,
                                                                                    std::int64_t rankMax, bool history,
                                                                                    SNSOperationBlock block) = 0;
    virtual std::shared_ptr<HTTPRequestOperation> netReqKivPhotoEntranceSecretWithOperationBlock(SNSOperationBlock block) = 0;
};

// The friends module's screens for other modules: each call makes a new one, ready to push,
// or none where the screen is not built into this application. Main thread.
class SNSViewControllerInterface {
public:
    virtual ~SNSViewControllerInterface() = default;

    virtual UIViewController* secretLoveManagerViewController() = 0;
    virtual UIViewController* followListViewControllerWithUserID(quint64 uid, const QString& userName) = 0;
    virtual UIViewController* fansListViewControllerWithUserID(quint64 uid, const QString& userName) = 0;
    virtual UIViewController* blackListViewControllerWithUserID(quint64 uid, const QString& userName) = 0;
    // The screen creating, renaming and deleting the login user's friend groups.
    virtual UIViewController* createGroupManagerViewController() = 0;

    // The screen choosing the friend group into which the user is followed, ready to push; its
    // block tells whether the user was followed.
    virtual UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock) = 0;
};

// Observing the login user's relation changes: each add registers the handler on the observer
// for one notification of any sender, each remove takes that observer's registrations for that
// notification away (its others stay). Any thread; handlers run on the main thread.
class SNSObserverInterface {
public:
    using Handler = NotificationObservers::Handler;
    virtual ~SNSObserverInterface() = default;

    virtual void loginUserFollowListUpdatedAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void loginUserFollowListUpdatedRemoveObserver(NotificationObservers& observer) = 0;
    virtual void loginUserBlackListUpdatedAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void loginUserBlackListUpdatedRemoveObserver(NotificationObservers& observer) = 0;
    virtual void userMakeANewFollowAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void userMakeANewFollowRemoveObserver(NotificationObservers& observer) = 0;
    virtual void userRemoveAFollowAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void userRemoveAFollowRemoveObserver(NotificationObservers& observer) = 0;
    virtual void userHasANewBlackListMemberAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void userHasANewBlackListMemberRemoveObserver(NotificationObservers& observer) = 0;
    virtual void userRemoveABlackListMemberAddObserver(NotificationObservers& observer, Handler handler) = 0;
    virtual void userRemoveABlackListMemberRemoveObserver(NotificationObservers& observer) = 0;
};

// How creating a friend group ended: the friend service's status (0 without an answer) and, on
// success, the new group's id. A refused name is status 409, never mistaken for a group id.
struct FriendGroupTagCreation {
    static constexpr std::int64_t kNameExists = 409;

    std::int64_t status = 0;
    quint64 tagId = 0;

    bool created() const { return status == 200 && tagId != 0; }
};

// The login user's friends, their groups on the friend service and their local search.
//
// The group and friend operations are synchronous requests of the friend service: they block
// the calling thread, which must not be the main one.
class FriendInterface {
public:
    using SearchBlock = std::function<void(const std::optional<QList<FriendSearchResultInfoPtr>>& results)>;

    virtual ~FriendInterface() = default;

    // The login user's groups from the friend service, sorted by id, also stored in place of
    // the stored ones; none when the request failed (the store is left as it was).
    virtual std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() = 0;
    virtual FriendGroupTagCreation addFriendGroupTag(const QString& name) = 0;
    // One request carrying the renames and deletions in order; the service's result as it came
    // (407: a new name exists already).
    virtual std::shared_ptr<RequestResult> renameAndDelegateFriendTagWithOpArray(
        const QList<SubgroupOperationInfoPtr>& operations) = 0;
    virtual bool renameFriendTagWithTid(quint32 tagId, const QString& name) = 0;
    virtual bool delFriendTagWithTid(quint32 tagId) = 0;
    // Files the user as a friend into the group on the friend service and, when the user was in
    // no stored group, into the stored group too.
    virtual void addFriend(quint64 uid, quint32 tagId) = 0;

    // From the stored groups: any thread.
    virtual bool isFriendExist(quint64 uid) const = 0;
    // Whether the friend groups were read from the friend service since the login. Until then
    // isFriendExist() answers from an earlier session's copy, or from none on a fresh
    // installation, so a caller that must not take a friend for a stranger waits for the
    // friend-groups-read event (SNSInterfaceInstance::kFriendGroupsReadEvent). Any thread.
    virtual bool hasReadFriendGroups() const = 0;
    // Ends the friendship on the friend service; once accepted the user leaves every stored
    // group.
    virtual void delFriend(quint64 uid) = 0;
    // The login user's friends whose names, phonetic names or ids hold the keyword. Blanks
    // around it are dropped; a blank keyword gives nothing, one holding "," or being "#" an
    // empty list. On the caller's thread.
    virtual std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword) = 0;
    // The same search on a low-priority background queue; the block gets the result on the
    // main queue, unless this object is gone by then. Main thread.
    virtual void searchFriendByKeyWord(const QString& keyword, SearchBlock completeBlock) = 0;
    // A new row handler for found friends among another screen's search results, pushing from
    // `controller`, with no next handler; the caller owns it. Main thread.
    virtual ZqBaseCellHandler* friendSearchCellHandlerWithController(UIViewController* controller) = 0;
};

class SNSInterface : public SNSFunctionInterface,
                     public SNSCommInterface,
                     public SNSViewControllerInterface,
                     public SNSObserverInterface,
                     public FriendInterface {};
