#pragma once

#include "group/core/GroupInfo.h"

#include "im/model/IMGroupPackets.h"
#include "im/net/ISubscribeNotify.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// Group management over the IM link and the group notices that keep the stores in step.
//
// Requests (join, approve, add and remove members, hand over, modify, quit, dismiss) are built
// and written on "IMService.queue" in call order; each answer comes back as a UiNotification
// (2600-2606, 2650) with the group id text as its extra object and the answer's status. The
// notices of the IM server (entries 97, 10001, 10003-10006, 10008, 10009) update the group list
// and member stores, fetching a record or member list again over REST on a global queue, and
// post the list events (2630-2633), 2634, 2635 and 2608. The same commands are handled beside
// it by the IM module's group and system message handlers, each doing its own work.
//
// A process-wide handler, made at start in the fixed order of the IM handlers. It keeps no
// state: every call works on the current user's stores.
class GroupInfoMsgNet final : public im::ISubscribeNotify, public std::enable_shared_from_this<GroupInfoMsgNet> {
public:
    // Events, by type code.
    static constexpr quint32 kUploadFinishedEvent = 97;
    static constexpr quint32 kModifyFailedEvent = 2600;
    static constexpr quint32 kDismissAnswerEvent = 2601;
    static constexpr quint32 kQuitAnswerEvent = 2602;
    static constexpr quint32 kAddMemberAnswerEvent = 2603;
    static constexpr quint32 kRemoveMemberAnswerEvent = 2604;
    static constexpr quint32 kJoinAnswerEvent = 2605;
    static constexpr quint32 kTransferAnswerEvent = 2606;
    static constexpr quint32 kGroupsRemovedEvent = 2608;
    static constexpr quint32 kGroupListEvent = 2630;
    static constexpr quint32 kDeptGroupListEvent = 2631;
    static constexpr quint32 kClassGroupListEvent = 2632;
    static constexpr quint32 kDiscussionListEvent = 2633;
    static constexpr quint32 kMemberListEvent = 2634;
    static constexpr quint32 kGroupInfoEvent = 2635;
    static constexpr quint32 kLoginAnswerEvent = 2650;

    // A number of a change of the group information that leaves the value as it is.
    static constexpr quint32 kUnchanged = 999999;
    // The role a hand-over gives the new owner.
    static constexpr quint16 kOwnerRole = 16;

    static std::shared_ptr<GroupInfoMsgNet> instance();

    // --- Requests: each queues one packet on the IM service queue and returns at once ---

    void loginGroup(const QString& gid, qint32 type);
    void joinGroup(const QString& gid, qint32 type, const QString& authMsg);
    // Approves (agree 1) or refuses (0) a user's join request.
    void confirmGroupMember(const QString& gid, qint32 type, quint64 uid, quint16 reqType, quint8 agree,
                            const QString& msg);
    void addGroupMember(quint32 gid, qint32 type, const QList<quint64>& uids);
    void removeGroupMember(quint32 gid, qint32 type, const QList<quint64>& uids);
    // Hands the group to the member: one role entry, kOwnerRole, for that one user.
    void transferGroup(quint32 gid, qint32 type, quint64 uid);
    // Changes the group's information: an empty text or kUnchanged leaves its value as it is.
    void modiGroup(quint32 gid, qint32 type, const QString& name, quint32 imgId, const QString& desc,
                   const QString& notice, qint64 joinPerm, quint32 viewPerm);
    void quitGroup(quint32 gid, qint32 type);
    // Dismisses the group on the server (the local removal is delGroup of a text key).
    void delGroup(quint32 gid, qint32 type);

    // The JSON text of a change of the group information: "gid" and the values that change.
    static QString modifyText(quint32 gid, const QString& name, quint32 imgId, const QString& desc,
                              const QString& notice, qint64 joinPerm, quint32 viewPerm);

    // --- Local operations (any thread) ---

    // Fetches the group's record again on a global queue, stores it and posts 2635.
    static void getGroupInfo(const QString& gid, qint32 type);
    // Removes a stored group locally: marked removed, its members deleted, its kind's list event
    // and 2608. Nothing for a group the store does not hold.
    static void delGroup(const QString& gid, qint32 type);
    // Marks the group removed, deletes its members and posts its kind's list event.
    static void delDismissGroupWithGid(const QString& gid, qint32 type);
    // Event 2608 with the one group, so the conversation list drops its row.
    static void postToRecentWindow(const GroupInfoPtr& group);
    // The list event of an IM group type: 0 2630, 10 2631, 12 2632, 2 2633, any other 0.
    static quint32 notificationTypeCodeWithGroupType(qint32 type);
    // Whether the list holds the login user; an empty list counts as the login user.
    static bool isSelfInUserList(const QList<quint64>& uids);
    // The stored record (or a new one) with the change's keys applied and saved; nothing for a
    // change of a video group, which is never stored.
    static GroupInfoPtr updateModifyGroupInfo(const QVariantMap& change);
    // Posts a UiNotification with the message, extra object, type code and status.
    static void notificationToUI(const QVariant& object, const QString& message, quint32 type, qint64 status);

    void onMessageArrived(const im::IMReceivedPacketPtr& packet) override;

private:
    GroupInfoMsgNet() = default;
    void start();

    // The group id text of a key; empty when the server's bytes were not UTF-8.
    static QString gidOf(const im::IMGroupKey& key);

    // The answers, on the IM service queue.
    static void recvJoinGroup(const im::IMCommonGroupKey& answer);
    static void recvAnswerWithText(const im::IMCommonGroupKey& answer, quint32 event, const QString& text);
    static void recvRemoval(const im::IMCommonGroupKey& answer, quint32 event, const char* textKey);
    static void recvAliveCheck(const im::IMCommonGroupKey& check);

    // One notice entry (GroupInfoMsgNet_Notice.cpp).
    static void processMsg(quint16 cmd, const im::IMGroupKey& key, const im::IMGroupN2CMsgContentPtr& content,
                           quint64 msgId, quint16 msgType);
    // The login user has become a member: the record fetched, stored, messages on, logged in,
    // the kind's list event posted with the message; the members fetched too when the group
    // was new to this client.
    static void updateSelfListWithGroupKey(const im::IMGroupKey& key, const QString& message);
    // The member list fetched again, stored in place of the old one, 2634.
    static void updateGroupMemberList(const QString& gid, qint32 type);
};
