#pragma once

#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/net/ISubscribeNotify.h"

#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// The application messages on the IM link: messages of types 100 (JSON body), 101 (XML body)
// and 200 (read as 100) that the platform's applications send the user (31), copies of those
// the user sent from another point (36868) and those posted into the user's groups by the
// platform (65344, 65348). Each new one is stored once in table `msg`, plays the
// application-message alert and is announced by 1903 (1905 for a new-follower notice). The
// notify-only applications of the black list are announced under "<id>:<code>" and never
// stored. Nothing is acknowledged on receipt: the acknowledgements below run when the user
// opens an application's messages.
//
// A process-wide handler made on the main thread at launch, between the system-message and the
// group-message handlers. Its packets, their store and events 1903, 1905 and 1906 run on
// "IMService.queue": observers move screen work to the main thread themselves.
class AppMsgNet final : public im::ISubscribeNotify, public std::enable_shared_from_this<AppMsgNet> {
public:
    // A new application message stored (extra data: the ChatMsgPtr).
    static constexpr quint32 kAppMsgArrivedEvent = 1903;
    // A new new-follower notice stored (extra data: the ChatMsgPtr).
    static constexpr quint32 kNewFansMsgArrivedEvent = 1905;
    // A junior's request to a tutor stored (extra data: the ChatMsgPtr), beside event 1903: the
    // chat tab's junior mark and the tutor's juniors list light on it.
    static constexpr quint32 kJuniorRequestArrivedEvent = 1906;
    static constexpr quint32 kJuniorRequestAppId = 62;
    static inline const QString kJuniorRequestAppCode = QStringLiteral("6202");
    // The new-follower notices.
    static constexpr quint32 kNewFansAppId = 45;
    static inline const QString kNewFansAppCode = QStringLiteral("5060");
    // Settings.plist: the user ids whose group application messages are taken (a list of
    // numbers). Anyone else in a group could otherwise post cards that offer installs and
    // install community groups; without the setting no group application message is taken.
    static inline const QString kPlatformSendersSetting = QStringLiteral("AppMsgPlatformSenders");

    static std::shared_ptr<AppMsgNet> instance();

    // On "IMService.queue": by the packet's command word.
    void onMessageArrived(const im::IMReceivedPacketPtr& packet) override;
    // On "IMService.queue": the packets of one command that came together (an offline fetch),
    // their new messages stored in one transaction, then alerted once and announced in order.
    void onMessagesArrived(const QList<im::IMReceivedPacketPtr>& packets) override;
    void onReceiveSrvMsg_(const im::IMSrvMsg& packet);
    void onReceiveMultpointOwnMsg(const im::IMMultpointOwnMsg& packet);
    void onRecvGroupMsg_(const im::IMGroupN2CMsg& packet);
    // Posts 1903 with the message, on the caller's thread.
    void notifyRecentVtrlAppMsgArrived(const ChatMsgPtr& message);

    // --- Acknowledgements (the caller's thread, never the main one: they read the store) ---

    // Sends the acknowledgements of the application's unacknowledged rows: one 36869 for the
    // newest live one (it covers the older ones of its sender's point), and each offline or
    // group entry by itself (30030, 65089 for the unit-wide group). Changes no row. Answers
    // whether every packet reached the socket.
    static bool netAckAppMsgWithAppId(std::uint32_t appId, const QString& appCode);
    // The above, then every message of the application marked acknowledged and read; when a
    // packet did not reach the socket the rows are only marked read, so the next opening sends
    // again. Answers whether the rows were marked acknowledged.
    static bool AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode);
    // One stored message of the application by row id: its 36877, then its row marked
    // acknowledged and read (only read when the packet did not reach the socket). Without
    // such a row nothing is sent or marked. Answers whether the row was marked acknowledged.
    static bool AckAppMsgWithId(std::uint64_t rowId, std::uint32_t appId, const QString& appCode);

private:
    AppMsgNet() = default;

    // Notify-only applications: announced with the body and answered true; nothing else.
    static bool announcedOnly(std::uint32_t appId, const QString& appCode, const QString& body);
    static bool isPlatformSender(quint64 uid);

    // The messages packets bring, not stored yet, and the kind of packet they came in: a stored
    // copy of a group's message is recognised by its content (it carries no acknowledgement id),
    // the others' by their ids; the group ones alert even in the background; only the server's
    // messages hold new-follower notices.
    enum class Source { Server, OwnCopy, Group };
    struct Arrivals {
        QList<ChatMsgPtr> messages;
        Source source = Source::Server;
    };
    static Arrivals arrivalsOf(const im::IMReceivedPacket& packet);
    static ChatMsgPtr messageOfSrvMsg(const im::IMSrvMsg& packet);
    static ChatMsgPtr messageOfMultpointOwnMsg(const im::IMMultpointOwnMsg& packet);
    static Arrivals arrivalsOfGroupMsg(const im::IMGroupN2CMsg& packet);
    // Stores the messages no row holds yet, together; then one alert when any was stored, and
    // 1903 (1905 for a new-follower notice) for each stored one, in order.
    void takeArrivals(const Arrivals& arrivals);
    // Stores the message unless a copy is, by itself.
    static MsgDao::NewMsgOutcome storeIfNew(const ChatMsgPtr& message, MsgDao::CopyCheck check);
    // 1903, and 1906 for a junior's request.
    void announceStored(const ChatMsgPtr& message);
    // A new-follower notice: a withdrawn follow marks that follower's notices read; 1905.
    static void onNewFansMsg(const ChatMsgPtr& message);
};
