#pragma once

#include "sns/model/SNSPeople.h"
#include "sns/model/YbQXPeopleFollowChange.h"

#include "sns/core/SNSInterfaceInstance.h"

class RelationLoginSync;

#include <QList>

#include <atomic>
#include <cstdint>
#include <memory>

class InterfaceFactory;

// The friends module's own interface object, registered in the `snsInterface` slot in place of
// the face's default: it answers the relation questions from the login user's follow and
// black-list tables, the friend questions from the friend-group store, and upgrades the
// module's tables.
//
// Its store hooks are how the relation clients and the login synchronisation write those
// tables. Each writes synchronously on the calling thread; the callers run them on
// "global_serial_queue" and post the notification on the main queue afterwards.
class SNSModuleInterfaceInstance : public SNSInterfaceInstance {
public:
    // Registers the creator of this object first, so that the face's default never takes the
    // slot.
    static void registerInterface(InterfaceFactory& registry);

    SNSModuleInterfaceInstance();
    ~SNSModuleInterfaceInstance() override;

    // Login starts the synchronisation of both lists (RelationLoginSync), will-logout stops it,
    // did-logout forgets that the friend groups were read and drops the relation, black-list
    // and secret-love managers in that order. Main thread.
    void handleNotifyDidLogin() override;
    void handleNotifyWillLogout() override;
    void handleNotifyDidLogout() override;
    // The running login synchronisation's state.
    const RelationLoginSync& loginSync() const { return *m_sync; }

    QList<DetailUserInfoPtr> getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount) override;
    QList<std::uint64_t> getFollowUidOfCurrentLogin() override;
    bool isFollowingIt(quint64 uid) const override;
    bool isInBlackList(quint64 uid) const override;
    // Through the friend service (FriendRequestNet), synchronously: never on the main thread.
    // A list read turns hasReadFriendGroups() true and posts kFriendGroupsReadEvent, both on
    // the main queue.
    std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() override;
    FriendGroupTagCreation addFriendGroupTag(const QString& name) override;
    std::shared_ptr<RequestResult> renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations) override;
    bool renameFriendTagWithTid(quint32 tagId, const QString& name) override;
    bool delFriendTagWithTid(quint32 tagId) override;
    // With an empty note; the store changes only once the service accepted, and keeps a user
    // who is in some group already where it is.
    void addFriend(quint64 uid, quint32 tagId) override;
    void delFriend(quint64 uid) override;
    // From the friend-group store: any thread.
    bool isFriendExist(quint64 uid) const override;
    bool hasReadFriendGroups() const override;

    // The sub-group manager (chain: sub-group rows, then the add row) and the chooser (chain:
    // the add row, then the sub-group rows).
    UIViewController* secretLoveManagerViewController() override;
    UIViewController* followListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* fansListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* blackListViewControllerWithUserID(quint64 uid, const QString& userName) override;
    UIViewController* createGroupManagerViewController() override;
    UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock) override;
    std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword) override;

    // Through the black-list client: the black-list store is written and 2205 or 2206 posted
    // before the block runs. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqKivShiftBlackListRelation(int mode, quint64 uid, OperationBlock block) override;
    // Through the relation client (YbNetReqSNS): the follow store is written and 2208 or 2207
    // posted before the block runs. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                          OperationBlock block) override;
    // Forwarded to the relation, black-list and secret-love clients as they are.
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

    // The stores' upgrades, each run whatever the others answered: true when all succeeded.
    bool databaseUpdate(std::int64_t oldVersion) override;

    // The store hooks.
    // Empties the follow table (or the black list), then queues the list-updated notification
    // on the main queue, counted.
    static void removeAllFollowRelation();
    static void removeAllBlackListRelation();
    // Inserts the follows, with their follow times as time stamps when `saveTS`; stored users
    // keep their rows. The records newly inserted.
    static QList<YbQXPeopleFollowPtr> addFollowItRelationFromFollowFragment(const QList<YbQXPeopleFollowPtr>& records,
                                                                           bool saveTS);
    // The same for bare user ids, with time stamp 0 and no name.
    static QList<YbQXPeopleFollowPtr> addFollowItRelationFromUidFragment(const QList<quint64>& uids);
    static void removeFollowItRelationWithUid(std::uint64_t uid);
    static void saveFollowItRelationChange(const QList<YbQXPeopleFollowChangePtr>& changes);
    static void saveItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records);
    // Writes the user ids into the black list; the records built for them.
    static QList<YbQXPeopleBlackPtr> addItInBlackListRelationFromUidFragment(const QList<quint64>& uids);
    static void removeItInBlackListRelationWithUid(std::uint64_t uid);
    // Replace the whole table in one transaction, for the login synchronisation; on failure
    // the old rows stay and the answer is false.
    static bool replaceFollowItRelation(const QList<YbQXPeopleFollowPtr>& records);
    static bool replaceItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records);

private:
    std::shared_ptr<RelationLoginSync> m_sync; // main thread
    std::atomic<bool> m_friendGroupsRead{false}; // written on the main thread
};
