#pragma once

#include "group/core/GroupInterface.h"

#include <memory>
#include <mutex>

// The group module's interface object over its stores, REST client and IM link: the upgrade of
// the group tables at login, the look-ups and saves of groups and members that the lower modules
// make, the REST client's lifetime, the answers to join requests, and the refresh of the four
// joined lists when the IM link comes online (at most hourly) or a caller asks.
class GroupInterfaceInstance : public GroupInterface, public std::enable_shared_from_this<GroupInterfaceInstance> {
public:
    // The online refresh runs at most once in this many seconds, measured either way, so a
    // clock set back far also allows it.
    static constexpr double kGroupListUpdateInterval = 3600;

    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The AND of the group list and member stores' upgrades, both asked.
    bool databaseUpdate(std::int64_t localVersion) override;

    // The group REST client's request manager.
    void createNetRequestmanager() override;
    void deleteNetRequestmanager() override;

    // Refreshes groups, discussions, department and class groups in turn: a list that answers
    // replaces the stored one of its kind and is announced (2630-2633), its new groups are logged
    // into with their messages on, and its groups gone are announced (2608). A failed list keeps
    // the stored one. One refresh at a time; a second caller waits. Asked on "IMService.queue",
    // it queues itself on a global queue and returns at once, so the link is never held up.
    void updateGroup() override;
    // Queues, counted on a global queue, the refresh when the last online one is an hour away.
    void handleNotifyIMServiceStatusOnline() override;
    void confirmGroupMember(const QString& gid, qint32 type, quint64 uid, quint16 reqType, quint8 agree,
                            const QString& msg) override;

    // Seconds since 1970 of the last online refresh of the current user; 0 when never.
    double getLastUpdateTime() const;
    void saveUpdateTime(double secondsSince1970);
    bool canUpdateGroup() const;
    // Turns the groups' messages on (main queue, counted) and saves the settings once.
    static void resetRecvGroupMsgStatus(const QList<GroupInfoPtr>& groups);

    // The group's or discussion's record through the REST client (its manager lives from login
    // to logout).
    std::shared_ptr<RequestResult> getGroupInfo(quint64 gid) override;
    std::shared_ptr<RequestResult> getDiscussionGroupInfo(quint64 gid) override;

    // The joined groups of the group list store.
    QList<GroupInfoPtr> getAllGroupInfoList() override;
    QList<GroupInfoPtr> getGroupListByDispType(qint32 dispType);
    quint64 getGroupCountWithName(const QString& prefix, qint32 category);
    GroupInfoPtr getGroupInfoByStrGidOnMain(const QString& gid) override;
    GroupInfoPtr getGroupInfoByStrGid(const QString& gid) override;
    void saveGroupInfo(const GroupInfoPtr& group) override;
    void delGroup(const QString& gid, qint32 type) override;
    GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid) override;

    using GroupInterface::searchGroupListByKeyWord;
    // The local group search: the row handler (a SearchLocalGroupCellHandler), the store's
    // keyword search on the caller's thread, and the same on a global queue answering on the
    // main queue.
    ZqBaseCellHandler* groupSearchCellHandlerWithController(UIViewController* controller) override;
    std::optional<QList<GroupInfoPtr>> searchGroupListByKeyWord(const QString& keyword) override;
    void searchGroupListByKeyWord(const QString& keyword, SearchCompletion completeBlock) override;
    // The settings screen of the group, with its edit status set (main thread).
    UIViewController* createGroupManageViewController(const QString& gid, qint32 dispType, bool isOnlyLookInfo,
                                                      qint32 editStatus) override;
    // New screens: the group list with the frame, the find-group and the create-group screens.
    UIViewController* createGroupListViewControllerWithFrame(const QRectF& frame,
                                                             GroupListViewControllerDelegate* delegate = nullptr) override;
    UIViewController* createGroupListCompleteViewController() override;
    UIViewController* createAddGroupViewController() override;
    UIViewController* createCreateGroupViewController() override;
    // A new create-discussion screen starting with the selection (none: an empty strip).
    UIViewController* createCreateDiscussionVCWithSelectedUserCollention(
        const std::shared_ptr<SelectedUserCollention>& selection) override;

private:
    void refreshLists();

    std::mutex m_refreshMutex; // one refresh at a time
};
