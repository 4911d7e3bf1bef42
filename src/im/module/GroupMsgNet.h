#pragma once

#include "im/model/IMGroupPackets.h"
#include "im/module/IMSendingCache.h"
#include "im/net/ISubscribeNotify.h"

#include "message/GroupMsg.h"
#include "message/GroupMsgSender.h"

#include "platform/Timer.h"

#include <QHash>
#include <QImage>

#include <chrono>
#include <memory>
#include <mutex>

class GroupInfo;
class MessageContentAudio;
class MessageContentPicture;

namespace im {

// The group chats' messages on the IM link (groups and discussions alike): it builds and stores
// what the group chat screen sends, sends it (65088), applies the server's answers and fails
// what stays unanswered; it stores the group messages that arrive (65344, 65348) once each,
// acknowledges at once those of groups the user does not receive, records each group's last
// message id, and makes rows of the group notices (65352). It is the group records' installed
// sender.
//
// A process-wide handler made on the main thread at launch. Packets, store and send steps run
// on "IMService.queue"; the answer waits on a global queue; notice rows are built on the notice
// queue (IMNoticeQueue.h), since their user look-ups may wait for a server. Builders and the
// acknowledgements run on the caller's thread.
class GroupMsgNet final : public ISubscribeNotify,
                          public GroupMsgSender,
                          public std::enable_shared_from_this<GroupMsgNet> {
public:
    // A received group message, for the open group chat (the store's insert event).
    static constexpr quint32 kGroupMsgToChatEvent = 2678;
    // A notice row, for the open group chat.
    static constexpr quint32 kGroupDynamicMsgEvent = 2700;
    // The answer is applied this long after it came, so the bubble first shows it sending.
    static constexpr std::chrono::milliseconds kAnswerApplyDelay{300};
    // An answered message stays the chat's live object this much longer.
    static constexpr std::chrono::seconds kLiveObjectKeep{5};
    static constexpr std::chrono::seconds kSweepInterval{60};

    static std::shared_ptr<GroupMsgNet> instance();

    // --- Builders: each answers the message at once and queues its storing ---

    GroupMsgPtr makeTextMessage(const QString& gid, quint16 type, quint32 msgType, const QString& text);
    // A pasted chat copy with its pictures when the text is one (ChatPasteboard.h), else a text.
    GroupMsgPtr makeTextAndPicMessage(const QString& gid, quint16 type, quint32 msgType, const QString& text);
    // A picture written as a picture to send; nothing when it could not be written.
    GroupMsgPtr makePicMessage(const QString& gid, quint16 type, quint32 msgType, const QImage& image);
    // A picture already on the file server; nothing without its key.
    GroupMsgPtr makePicMessageFoward(const MessageContentPicture& picture, GroupInfo& group);
    // A recording, kept under its key as AMR (to send) and WAV (to play); nothing when a file
    // step failed.
    GroupMsgPtr makeAudioMessage(const QString& gid, quint16 type, const QString& wavPath);
    GroupMsgPtr makeAudioGroupMessageFoward(const MessageContentAudio& audio, GroupInfo& group);

    // --- Sending ---

    void asyncSendMessage(const MsgBasePtr& message) override;
    // The chat's live objects by row id, while they are sent.
    void setCacheMessage(const MsgBasePtr& message, quint64 key) override;
    MsgBasePtr getCacheMessage(quint64 key) const;
    void removeCacheMessage(quint64 key) override;
    // State 2, the row written.
    static void processNetwrokFailed(const MsgBasePtr& message);
    // Queues the time-out sweep: messages sent more than 60 s ago without an answer fail.
    void handleTimer();
    // Queues the failing of every message still waiting for its answer.
    void onAppTerminate();

    // --- Acknowledgements (any thread) ---

    static void ackGroupMsgWithoutDB(const GroupMsg& message);
    // The same, then the message and every stored row of its id marked acknowledged and read.
    static void ackGroupMsg(const GroupMsgPtr& message);
    // The group's newest stored message with an id, unless it is acknowledged already: one
    // acknowledgement for it, then every row of the group marked acknowledged and read.
    static void AckGroupMsgWithGid(const QString& gid);

    void onMessageArrived(const IMReceivedPacketPtr& packet) override;

private:
    GroupMsgNet() = default;
    void start();

    // Fills the fields every built message shares, then queues its storing.
    GroupMsgPtr finishBuilt(const QString& gid, quint16 type, quint32 msgType, quint32 subType, const QString& msg,
                            bool countsAsNews);

    // On the service queue.
    void _doSendMessage(const GroupMsgPtr& message);
    void onSendGroupMsg(const IMGroupC2NSendMsg& answer);
    void failSwept();

    // The receive side (GroupMsgNet_Receive.cpp), on the service queue.
    void onRecvGroupMsg(const IMGroupN2CMsg& packet, bool isPrivate);
    GroupMsgPtr dispatchGroupN2CMsgDesc(const IMGroupN2CMsgDesc& desc, const IMGroupN2CMsg& packet) const;
    // Every message of a muted group's packet acknowledged, each id recorded as the group's last.
    static void ackPublicGroupMsg(const IMGroupN2CMsg& packet);
    static void ackPrivateGroupMsg(const IMGroupN2CMsg& packet);
    static void ackGroupMsgs(const IMGroupN2CMsg& packet, bool isPrivate);
    void onReceiveGroupNotifyMsg(const std::shared_ptr<IMGroupN2CNotify>& packet);

    IMSendingCache m_sendingCache;
    mutable std::mutex m_dbIdCacheMutex;
    QHash<quint64, MsgBasePtr> m_sendingDbIdCache; // guarded by m_dbIdCacheMutex
    platform::Timer m_timer;
};

} // namespace im
