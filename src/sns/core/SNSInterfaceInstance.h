#pragma once

#include "sns/core/SNSInterface.h"

#include "shell/core/BaseInterface.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BaseHTTPRequestOperationManager;
class InterfaceFactory;

// The friends module's interface object as the other modules reach it (the registry's
// `snsInterface`): whether a user is on the login user's black list, a friend, or followed; the
// relation requests; the relation notifications and their observers.
//
// This face answers the relation questions from lists kept in memory (tests and fakes set
// them); the friends module registers its own object in its place, which answers from the
// login user's stores and sends the requests through its relation clients. Relation queries
// any thread.
//
// Every change of the login user's follow list or black list is announced twice, after the
// store was written: by name (the notifyNameFor... texts) and as the event of its code.
class SNSInterfaceInstance : public BaseInterface,
                             public SNSInterface,
                             public std::enable_shared_from_this<SNSInterfaceInstance> {
public:
    static constexpr std::uint32_t kAddedToBlackListEvent = 2205;
    static constexpr std::uint32_t kRemovedFromBlackListEvent = 2206;
    static constexpr std::uint32_t kRemovedFollowEvent = 2207;
    static constexpr std::uint32_t kAddedFollowEvent = 2208;
    // Either list was emptied or re-read in bulk; observers cannot tell which.
    static constexpr std::uint32_t kRelationListUpdatedEvent = 2209;
    // The friend groups were read from the friend service and stored (status 200, no extra
    // data), posted on the main queue after hasReadFriendGroups() turned true.
    static constexpr std::uint32_t kFriendGroupsReadEvent = 2210;

    using OperationBlock = SNSOperationBlock;

    SNSInterfaceInstance();
    ~SNSInterfaceInstance() override;

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's friends interface object; nothing when the slot holds another kind.
    static std::shared_ptr<SNSInterfaceInstance> singleton();

    // The notification names.
    static QString notifyNameForFollowListUpdated();
    static QString notifyNameForBlackListUpdated();
    static QString notifyNameForUserMakeANewFollow();
    static QString notifyNameForUserRemoveAFollow();
    static QString notifyNameForUserHasANewBlackListMember();
    static QString notifyNameForUserRemoveABlackListMember();

    // Post the named notification, then the event (status 200). The list updates carry no
    // object; the single changes carry the list [login user id, uid] (quint64 values in a
    // QVariantList) and the event the uid as its extra object. On the calling thread: the
    // friends module calls them on the main queue after the store was written.
    static void notifyFollowListUpdated();
    static void notifyBlackListUpdated();
    static void notifyFollowAddedWithUid(quint64 uid);
    static void notifyFollowRemovedWithUid(quint64 uid);
    static void notifyBlackListAddedWithUid(quint64 uid);
    static void notifyBlackListRemovedWithUid(quint64 uid);

    // The account's sex value as a sex type: 1 and 2 as they are, anything else 0.
    static std::uint32_t sexTypeForVexoUSex(std::uint32_t sex);
    // The localised text of the sex value (woman for 2, man for 1, unknown otherwise).
    static QString descriptionOfVexoUSex(std::uint32_t sex);
    // The age in whole years on the shared clock's today of a "yyyy-MM-dd" birthday: "0" when
    // born this year or later, the empty text for a blank text or one that is not a date.
    static QString descriptionOfAgeWithVexoUBirthday(const QString& birthday);

    QList<DetailUserInfoPtr> getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount) override;
    QList<std::uint64_t> getFollowUidOfCurrentLogin() override;
    bool isInBlackList(quint64 uid) const override;
    bool isFriendExist(quint64 uid) const override;
    // Always: the friends here are set whole, so they are known from the start.
    bool hasReadFriendGroups() const override;
    bool isFollowingIt(quint64 uid) const override;

    // On the office platform's main host with the session cookie, changing the list here and
    // posting 2205 or 2206 once the server accepted. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqKivShiftBlackListRelation(int mode, quint64 uid, OperationBlock block) override;
    // On the office platform's main host with the session cookie; the lists here are left as
    // they are. Nothing is sent for an empty list. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                          OperationBlock block) override;
    // Without the friends module's clients these send nothing: the block hears the network
    // text as a failure, on the main queue.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                   std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                 std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbAddFollowWithArrUserID(const QList<quint64>& uids,
                                                                                     OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbFollowChangeWithUserID(std::uint64_t uid, const QString& timeStr,
                                                                                     std::uint64_t pageStart, std::uint64_t pageSize,
                                                                                     OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart,
                                                                                                std::uint64_t pageSize,
                                                                                                OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbInitAdvisedFollowWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbNetworkCircleWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                               std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivCheckInBlackListwithUserID(std::uint64_t uid, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivSecretLoveRelation(int mode, std::uint64_t uid, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveDestWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveSourceWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivRankSecretLoveWithDeptid(std::uint64_t deptid, std::int64_t gender,
                                                                                    std::int64_t count, std::int64_t rankMin,
                                                                                    std::int64_t rankMax, bool history,
                                                                                    OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivPhotoEntranceSecretWithOperationBlock(OperationBlock block) override;
    // Without the friend service: no groups, nothing created, renamed or deleted (status 0).
    std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() override;
    FriendGroupTagCreation addFriendGroupTag(const QString& name) override;
    std::shared_ptr<RequestResult> renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations) override;
    bool renameFriendTagWithTid(quint32 tagId, const QString& name) override;
    bool delFriendTagWithTid(quint32 tagId) override;
    // Adds the user to the friends here.
    void addFriend(quint64 uid, quint32 tagId) override;
    // Forgets the user as a friend and as followed (the lists here only).
    void delFriend(quint64 uid) override;

    // The screens answer none here: the friends module makes them.
    UIViewController* secretLoveManagerViewController() override;
    UIViewController* followListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* fansListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* blackListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* createGroupManagerViewController() override;
    UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock) override;

    // The friend store comes with the friends module: until then every search finds no one.
    std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword) override;
    // Runs the search above (this object's, whichever class it is) in the background; nothing
    // runs once this object is gone, nor when it is not owned by a shared pointer.
    void searchFriendByKeyWord(const QString& keyword, SearchBlock completeBlock) override;
    // None until the friends module's screens are installed.
    ZqBaseCellHandler* friendSearchCellHandlerWithController(UIViewController* controller) override;

    void loginUserFollowListUpdatedAddObserver(NotificationObservers& observer, Handler handler) override;
    void loginUserFollowListUpdatedRemoveObserver(NotificationObservers& observer) override;
    void loginUserBlackListUpdatedAddObserver(NotificationObservers& observer, Handler handler) override;
    void loginUserBlackListUpdatedRemoveObserver(NotificationObservers& observer) override;
    void userMakeANewFollowAddObserver(NotificationObservers& observer, Handler handler) override;
    void userMakeANewFollowRemoveObserver(NotificationObservers& observer) override;
    void userRemoveAFollowAddObserver(NotificationObservers& observer, Handler handler) override;
    void userRemoveAFollowRemoveObserver(NotificationObservers& observer) override;
    void userHasANewBlackListMemberAddObserver(NotificationObservers& observer, Handler handler) override;
    void userHasANewBlackListMemberRemoveObserver(NotificationObservers& observer) override;
    void userRemoveABlackListMemberAddObserver(NotificationObservers& observer, Handler handler) override;
    void userRemoveABlackListMemberRemoveObserver(NotificationObservers& observer) override;

    // Replace each list of this face whole.
    void setBlackList(const QSet<quint64>& uids);
    void setFriends(const QSet<quint64>& uids);
    void setFollowing(const QSet<quint64>& uids);

private:
    // The office platform's client, made again when the configured host changed.
    BaseHTTPRequestOperationManager& client();

    std::unique_ptr<BaseHTTPRequestOperationManager> m_client; // made on the first request; main thread
    mutable std::mutex m_mutex;
    QSet<quint64> m_blackList; // guarded by m_mutex
    QSet<quint64> m_friends;   // guarded by m_mutex
    QSet<quint64> m_following; // guarded by m_mutex
};
