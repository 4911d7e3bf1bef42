#pragma once

#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/net/ISubscribeNotify.h"

#include "message/SysMsg.h"

#include <memory>

namespace im {

// The system messages on the IM link, stored in table `sysmsg`: relation requests and their
// answers (types 1, 3 and 65 of 31, and the user's own copies from another point, 36868), and
// the groups' system messages (10001 to 10009 of 65346, 65350, 65352 and 65360). Each new one
// plays the system-message sound and tells the conversation list (1901). It also sends the
// acknowledgements of stored system messages.
//
// A process-wide handler made on the main thread at launch. Its packets come on
// "IMService.queue" and are stored on the notice queue (IMNoticeQueue.h), in arrival order:
// the texts of system messages name users and groups that may have to come from the server.
// The acknowledgements run on the caller's thread.
class SysMsgNet final : public ISubscribeNotify, public std::enable_shared_from_this<SysMsgNet> {
public:
    static constexpr quint32 kSysMsgArrivedEvent = 1901;

    static std::shared_ptr<SysMsgNet> instance();

    void onMessageArrived(const IMReceivedPacketPtr& packet) override;

    // --- Acknowledgements; they send packets only, the callers mark the rows ---

    // Every stored system message not yet acknowledged. Background threads only: the rows are
    // decoded as they are read, which may ask the group service for a name.
    static void netAckAllSysMsg();
    // One relation message: its sender's point (all up to it with `allFlag`), then its offline
    // store entry.
    static void ackSystemMessage(const SysMsgPtr& message, bool allFlag);
    // One group system message, by each command that can have brought it; false when the
    // message is no group system message.
    static bool netAckGroupSysMsg(const SysMsg& message);
    // The acknowledgement of that command (65346, 65350, 65352, 65360); nothing for another.
    static void ackGroupSysMsg(quint16 cmd, const QString& gid, quint16 type, quint64 frdUid, quint64 frdMultPtId,
                               quint64 msgAckId);
    // Acknowledges a group system message and marks its row acknowledged and, as asked, read.
    static void ackGroupSysMsg(const SysMsgPtr& message, bool isRead);
    // Posts 1901 with the message.
    static void notifyRecentVtrlGroupSysMsgArrived(const SysMsgPtr& message);

private:
    SysMsgNet() = default;

    // On the notice queue.
    void handle(const IMReceivedPacketPtr& packet);
    void onReceiveSrvMsg(const IMSrvMsg& packet);
    void onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet);
    void processMsg(const IMGroupKey& key, const IMGroupN2CMsgContentPtr& content, quint64 msgId, quint16 msgType,
                    quint32 msgTime);
    void onAuthorityRoleUpdated(const IMGroupKey& key, const IMGroupN2CMsgContentPtr& content, quint64 msgId,
                                quint16 msgType, quint32 msgTime);
    void saveSysMsgAndRecentInfo(const IMGroupKey& key, quint64 msgId, quint16 msgType, quint32 msgTime,
                                 const QString& approveContent, quint32 approveType, bool isAction);
    // Stores a relation message; when it is new, the sound (not in the background) and 1901.
    void saveRelationMsg(const SysMsgPtr& message);
};

} // namespace im
