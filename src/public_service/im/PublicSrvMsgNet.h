#pragma once

#include "public_service/manager/PublicSrvImLink.h"
#include "public_service/model/PublicSrvMsg.h"

#include "im/model/IMGroupPackets.h"
#include "im/model/IMPublicSrvPackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/module/IMSendingCache.h"
#include "im/net/ISubscribeNotify.h"

#include "platform/Timer.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

// The public-service accounts on the IM link: logs every stored account in after each IM login
// and asks for its offline messages, subscribes and unsubscribes, stores each message an account
// pushes once (announced by 5010 and the new-message sound), acknowledges them, turns the
// accounts' notices into the account events 5001 to 5023, and keeps how far the device clock is
// ahead of the server's. It also makes, stores and sends what the user writes to an account
// (65142), applies the answers and fails the messages left unanswered for 60 s.
//
// One per process, made on the main thread at launch with the other IM handlers. Packets, the
// store and every send step run on "IMService.queue"; the account operations and the
// acknowledgements run on the caller's thread.
class PublicSrvMsgNet final : public im::ISubscribeNotify,
                              public PublicSrvImLink,
                              public std::enable_shared_from_this<PublicSrvMsgNet> {
public:
    // Events posted here (UiNotification; the extra data is the account id unless said).
    static constexpr std::uint32_t kLoggedOutEvent = 5001;
    static constexpr std::uint32_t kUnsubscribedEvent = 5002;
    // A message record added; the extra data is the record (MsgBasePtr).
    static constexpr std::uint32_t kMsgArrivedEvent = 5010;
    static constexpr std::uint32_t kSubscribedEvent = 5013;
    static constexpr std::uint32_t kUnsubscribeFailedEvent = 5016;
    // A notice's part 1 to 4 posts this plus the part minus one (5020 to 5023).
    static constexpr std::uint32_t kFirstNoticeEvent = 5020;

    // How many offline messages each account is asked for.
    static constexpr quint16 kOfflineMsgCount = 88;
    // How a received message is acknowledged (PublicSrvMsg::ackType).
    static constexpr quint8 kAppMsgAck = 0;
    static constexpr quint8 kUserMsgAck = 1;

    // The answer is applied this long after it came, so the bubble first shows it sending.
    static constexpr std::chrono::milliseconds kAnswerApplyDelay{300};
    // An answered message stays the chat's live object this much longer.
    static constexpr std::chrono::seconds kLiveObjectKeep{5};
    static constexpr std::chrono::seconds kSweepInterval{60};

    static std::shared_ptr<PublicSrvMsgNet> instance();

    // --- Account operations (each sends its packet) ---

    void loginPublicService(const QString& pspid, std::uint32_t type) override;
    void logoutPublicService(const QString& pspid, std::uint32_t type);
    void subscribePublicService(const QString& pspid, std::uint32_t type) override;
    // Sent from the IM service queue.
    void unsubscribePublicService(const QString& pspid, std::uint32_t type);
    void send_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const QString& pspid, std::uint32_t type, quint16 offlineMsgNum);

    // --- Acknowledgements ---

    // 65143 for an application message, 65144 for a user's; the store untouched.
    static void ackPSPMsgWithoutDB(const PublicSrvMsg& message);
    // The same, then the message and its stored rows marked acknowledged and read or not.
    static void ackPSPMsg(PublicSrvMsg& message, bool isRead);
    // The account's newest message with a server id, unless acknowledged already: acknowledged,
    // then every stored message of the account marked acknowledged (the chat opening).
    static void ackPSPMsgWithPspid(const QString& pspid);
    // The account's newest message acknowledged again, the store untouched (the row read).
    static void netAckPSPMsgWithPspid(const QString& pspid);
    // The one stored message of that row id, acknowledged with its own read flag.
    static void ackPSPMsgWithMsgid(qint64 rowId);

    // Posts 5010 with the record, on the calling thread.
    static void notifyRecentVtrlPSPMsgArrived(const PublicSrvMsgPtr& message);

    // Seconds the device clock is ahead of the IM server's (0 until the login information came).
    qint32 distanceTime() const { return m_distanceTime.load(); }
    // The IM server's clock in whole seconds: the time of every message written here.
    quint32 serverNowSeconds() const;

    // --- Making (each answers the record at once and queues its store insert and 5010) ---

    // `type` and `msgType` are the caller's and not used: every account is of type 40.
    PublicSrvMsgPtr makeTextMessage(const QString& pspid, std::uint32_t type, std::uint32_t msgType,
                                    const QString& text);
    // Nothing when the picture could not be written.
    PublicSrvMsgPtr makePicMessage(const QString& pspid, std::uint32_t type, std::uint32_t msgType,
                                   const QImage& image);
    // Nothing when the recording could not be kept as AMR and WAV under its key.
    PublicSrvMsgPtr makeAudioMessage(const QString& pspid, std::uint32_t type, const QString& wavPath);
    // A menu tap: neither stored nor shown.
    PublicSrvMsgPtr makeEventMessage(const QString& pspid, std::uint32_t type, std::uint32_t msgType,
                                     const QString& eventType, const QString& eventKey);

    // --- Sending ---

    void asyncSendMessage(const PublicSrvMsgPtr& message);
    // The chat's live objects by row id, while they are uploaded and sent.
    void setCacheMessage(const MsgBasePtr& message, quint64 key);
    MsgBasePtr getCacheMessage(quint64 key) const;
    void removeCacheMessage(quint64 key);
    // State 2, the row written.
    static void processNetwrokFailed(const MsgBasePtr& message);
    // Queues the time-out sweep: messages written more than 60 s ago (server time) without an
    // answer fail.
    void handleTimer();
    // Queues the failing of every message still waiting for its answer.
    void onAppTerminate();

    void onMessageArrived(const im::IMReceivedPacketPtr& packet) override;

private:
    PublicSrvMsgNet() = default;
    void start();

    // The handlers, on the service queue.
    void onSubscribePublicSrv(const im::IMCommonGroupKey& answer);
    void onUnsubscribePublicSrv(const im::IMCommonGroupKey& answer);
    void onReceivePublicSrvLogin(const im::IMCommonGroupKey& answer);
    void onMultpointLogin();
    void setDistanceTimeWithLoginInfo(const im::IMGetLoginInfo& info);
    void onSendPSPMsg(const im::IMPublicSrvC2NReplyMsg& answer);

    // The receive side (PublicSrvMsgNet_Receive.cpp), on the service queue.
    void onRecvPublicSrvMsg(const im::IMPublicSrvN2CMsg& packet, quint8 ackType);
    // The record of one message of the packet; nothing for what is no chat message.
    static PublicSrvMsgPtr recordOf(const im::IMGroupN2CMsgContentPtr& content, const QString& pspid,
                                    const im::IMPublicSrvN2CMsgDesc& desc, quint8 ackType);
    static void ackWithKind(const QString& pspid, quint64 msgId, quint8 ackType);

    // The send side (PublicSrvMsgNet_Send.cpp).
    // Fills what every written record shares, then (unless `stored` is false) queues its store
    // insert and 5010.
    PublicSrvMsgPtr finishMade(PublicSrvMsgPtr message, const QString& payload, bool stored);
    void doSendMessage(const PublicSrvMsgPtr& message);
    void sendMessage(const PublicSrvMsgPtr& message);
    void failSwept();

    std::atomic<qint32> m_distanceTime{0};
    im::IMSendingCache m_sendingCache;
    mutable std::mutex m_dbIdCacheMutex;
    QHash<quint64, MsgBasePtr> m_sendingDbIdCache; // guarded by m_dbIdCacheMutex
    platform::Timer m_timer;
};
