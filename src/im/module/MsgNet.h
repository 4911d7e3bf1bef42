#pragma once

#include "im/model/IMFileTransferContents.h"
#include "im/model/IMMessagePackets.h"
#include "im/module/IMSendingCache.h"
#include "im/net/ISubscribeNotify.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgSender.h"

#include "platform/Timer.h"

#include <QHash>
#include <QImage>

#include <chrono>
#include <memory>
#include <mutex>

class MessageContentPicture;

namespace im {

// The one-to-one chat messages on the IM link. The send side builds and stores what the chat
// screen sends, sends it (32, or 20480 for a voice), applies the server's answers and fails what
// stays unanswered; the receive side stores the messages that arrive (31, the user's own copies
// from another point 36868, file notices 20481) once each, passes typing and JSON notices on as
// events, reports the recent contacts (71) and sends the acknowledgements. It is the one-to-one
// records' installed sender.
//
// A process-wide handler made on the main thread at launch. Packets, store and send steps run
// on "IMService.queue"; the answer waits on a global queue; builders and acknowledgements run on
// the caller's thread.
class MsgNet final : public ISubscribeNotify,
                     public ChatMsgSender,
                     public std::enable_shared_from_this<MsgNet> {
public:
    // A one-to-one message stored or shown (sent or received), for the conversation list.
    static constexpr quint32 kChatMsgArrivedEvent = 1900;
    // A JSON notice (31 of type 197), with its parsed value.
    static constexpr quint32 kJsonNoticeEvent = 197;
    // The recent contacts, as a list of user ids.
    static constexpr quint32 kRecentContactEvent = 1011;
    // Message types of 31 and 32.
    static constexpr quint8 kChatType = 0;
    static constexpr quint8 kOldChatType = 10;
    static constexpr quint8 kTypingType = 193;
    static constexpr quint8 kPaidChatType = 195;
    static constexpr quint8 kJsonNoticeType = 197;
    // The sub-type of a typing notice.
    static constexpr quint32 kTypingSubType = 12;
    // The answer is applied this long after it came, so the bubble first shows it sending.
    static constexpr std::chrono::milliseconds kAnswerApplyDelay{300};
    // An answered message stays the chat's live object this much longer.
    static constexpr std::chrono::seconds kLiveObjectKeep{5};
    static constexpr std::chrono::seconds kSweepInterval{60};

    static std::shared_ptr<MsgNet> instance();

    // --- Builders: each answers the message at once and queues its storing (1600, then 1900) ---

    ChatMsgPtr makeTextMessage(const QString& text, quint64 toUid);
    // A pasted chat copy with its pictures when the text is one (ChatPasteboard.h), else a text.
    ChatMsgPtr makeTextAndPicMessage(const QString& text, quint64 toUid);
    // Nothing when the picture could not be written or the peer is the user.
    ChatMsgPtr makePicMessage(const QImage& image, quint64 toUid);
    // A picture already on the file server; nothing without its key or to the user.
    ChatMsgPtr makePicMessageFoward(const std::shared_ptr<MessageContentPicture>& picture, quint64 toUid) override;
    // A WAV recording, kept under the MD5 of its AMR form as AMR (to send) and WAV (to play);
    // nothing (logged) when a file step failed. Its duration is whole seconds, in milliseconds.
    ChatMsgPtr makeAudioMessage(const QString& wavPath, quint64 toUid) override;
    // Never stored.
    ChatMsgPtr makeTypingMessageWithUid(quint64 toUid);

    // --- Sending ---

    void asyncSendMessage(const ChatMsgPtr& message) override;
    // The chat's live objects by row id, while they are sent.
    void setCacheMessage(const ChatMsgPtr& message, quint64 key) override;
    ChatMsgPtr getCacheMessage(quint64 key) const override;
    void removeCacheMessage(quint64 key) override;
    // Posts 1900 with the message; a received one also raises a local notification in the
    // background when the account takes pushes.
    void notifyRecentVtrlChatMsgArrived(const ChatMsgPtr& message);
    // Queues the time-out sweep: messages sent more than 60 s ago without an answer fail.
    void handleTimer();
    // Queues the failing of every message still waiting for its answer.
    void onAppTerminate();

    // The row of a message the user sent from another of her points, as its copy to her other
    // points carries it: sent by her, acknowledged and read. The type and text are the caller's.
    static ChatMsgPtr ownMessageFrom(const IMMultpointOwnMsg& packet, quint64 me);

    // --- Acknowledgements (any thread) ---

    // Each answers whether its packet reached the socket (IMService::sendIMOutPacket), so a
    // caller marks rows acknowledged only when the server can have heard of them.
    static bool ackOneOnlineMessage(const ChatMsg& message);
    static bool ackAllOnlineMessage(const ChatMsg& message);
    static bool ackOneOfflineMessage(quint64 omsId);
    static bool ackHeadlineMessage(const ChatMsg& message);
    // The sender's point up to the id (unless the sender is the user or the id 0), then the
    // offline store entry (unless 0).
    static void ackMsgWithUidFrom(quint64 fromUid, quint64 multiId, quint64 ackId, quint64 omsId);
    // One message acknowledged, then its row marked acknowledged and read.
    static void ackMsg(const ChatMsgPtr& message);
    // The peer's unacknowledged rows: each offline entry, then the newest live one (covering
    // the older ones of its point).
    static void netAckMsgWithUid(quint64 uid);
    // netAckMsgWithUid(), then every row of the peer marked acknowledged and read; nothing for 0.
    static void ackAllMsgWithUid(quint64 uid);
    // Asks for the recent contacts (the answer posts 1011).
    void asyncGetRecentContact();

    // --- Texts of file notices ---

    static QString makeTransFileMsgWithFileType(quint8 fileType, const QString& fileName, quint8 result);
    static QString getFileMessages(quint8 result, const QString& typeStr, const QString& fileName);
    static QString getVoiceMessages(quint8 result);
    static quint32 convertMsgSubTypeFromFileType(bool isFile, quint8 fileType);
    static void setMsgSubTypeAndDownLoadFile(bool isFile, quint8 fileType, ChatMsg& message);

    void onMessageArrived(const IMReceivedPacketPtr& packet) override;
    // The chat messages of a run (an offline fetch's) are stored in one transaction; anything
    // else in it is handled in its turn, after the messages before it are stored.
    void onMessagesArrived(const QList<IMReceivedPacketPtr>& packets) override;

private:
    MsgNet() = default;
    void start();

    // Fills the fields every built message shares; queues its storing unless it is a typing
    // notice. Voice messages are stored by a plain (not counted) dispatch.
    ChatMsgPtr finishBuilt(quint64 toUid, quint32 type, quint32 subType, const QString& text);
    void storeBuilt(const ChatMsgPtr& message, bool counted);

    // On the service queue.
    void _doSendMessage(const ChatMsgPtr& message);
    void onReceiveSendAnswer(quint32 seq, quint16 status, quint32 sendTime, bool removesLiveObject);
    void failSwept();
    static void processNetwrokFailed(const ChatMsgPtr& message);

    // The receive side (MsgNet_Receive.cpp), on the service queue.
    void onReceiveSrvMsg(const IMSrvMsg& packet);
    void onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet);
    void onReceiveMessageArrive(const IMMessageArrive& packet);
    void onReceiveConcact(const IMContact& packet);
    // Stores received messages once each, in one transaction; 1900 for each new one, then one
    // sound for them all (unless `silent` or in the background) when any was new.
    void saveReceived(const QList<ChatMsgPtr>& messages, bool silent);
    // The chat message a server message stores when nothing else is to be done for it (not
    // black-listed, no unsafe voice key); nothing otherwise. `blackListed` keeps the black list's
    // answers per sender for the rest of the run.
    static ChatMsgPtr plainChatMessage(const IMReceivedPacketPtr& packet, QHash<quint64, bool>& blackListed);
    static bool isBlackListed(quint64 sender);
    // Whether the black-list rule drops the sender's message (after acknowledging it).
    static bool droppedByBlackList(quint64 sender, quint64 multiId, quint64 ackId, quint64 omsId);
    ChatMsgPtr fileMessage(const IMMessageArrive& packet) const;

    IMSendingCache m_sendingCache;
    mutable std::mutex m_dbIdCacheMutex;
    QHash<quint64, ChatMsgPtr> m_sendingDbIdCache; // guarded by m_dbIdCacheMutex
    platform::Timer m_timer;
};

} // namespace im
