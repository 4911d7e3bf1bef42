#pragma once

#include "im/model/IMMessagePackets.h"
#include "im/model/IMReceivedPacket.h"
#include "im/net/IMCommandDispatcher.h"
#include "im/net/IMOutPacket.h"
#include "im/net/IMPacketReceiver.h"
#include "im/service/IMServiceContext.h"
#include "im/service/detail/IMOfflineMsgsCache.h"

#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QTcpSocket;

namespace platform {
struct Notification;
}

namespace im {

// The one IM link of the process: a TCP connection to the IM server, owned by the serial
// queue "IMService.queue" on which everything of the link happens (socket callbacks, framing,
// dispatch to the handlers, the login sequence, the heartbeat, the reconnect, the server
// lookup, which blocks the queue while it runs).
//
// The rest of the application calls the operations below from any thread; they queue their
// work (counted, so the logout's wait for pending work also waits for them). What they share
// with the queue is small: the state, the connection flag, the pending-request count (atomics)
// and the group message ids (under a lock).
//
// States: 0 offline, 1 connecting (also: connected, logging in), 2 online (the offline messages
// are in). A connection is made only once the conversation list allowed it (setCanConnect)
// and while a user is logged in; a dropped link is tried again 5 s later, with a fresh server
// lookup after the first failed attempt and after every third, while the user stays logged in
// and the application in the foreground.
class IMService : public std::enable_shared_from_this<IMService> {
public:
    enum Status : quint8 { Offline = 0, Connecting = 1, Online = 2 };

    static constexpr std::chrono::seconds kHeartbeatInterval{240};
    static constexpr std::chrono::seconds kReconnectDelay{5};
    // An attempt that has not connected by then fails like a refused one.
    static constexpr std::chrono::seconds kConnectTimeout{60};
    // How many offline messages a group is asked for when its login succeeds.
    static constexpr quint16 kGroupOfflineMsgCount = 80;
    // The logout's wait for answers to requests that count as pending: 50 times 0.1 s.
    static constexpr int kPendingRequestWaitTries = 50;
    static constexpr std::chrono::milliseconds kPendingRequestWaitStep{100};

    // The shared service, made on first use (the program's entry point makes it first of all).
    // Never released: its queue, socket and heartbeat live for the process.
    static std::shared_ptr<IMService> instance();

    IMService(const IMService&) = delete;
    IMService& operator=(const IMService&) = delete;
    ~IMService();

    // Queues a server lookup. Called once, by the entry point.
    void prepare();

    // Connecting is allowed from now on (the conversation list sets it once it has loaded).
    void setCanConnect(bool canConnect) { m_canConnect.store(canConnect); }
    bool canConnect() const { return m_canConnect.load(); }
    // Queues a connection with a fresh attempt count; nothing while the service is online or
    // connecting.
    void onLogin();
    // Queues: closes a connected socket without a reconnect (state 0, pending count 0).
    void disconnectService();
    // Before the process ends: no connecting from now on, and the socket is closed in any state
    // once what the queue holds has run; then `closed` runs on the main queue.
    void closeForExit(std::function<void()> closed);
    // The link's bound on waiting for the queue when the application object ends.
    static constexpr std::chrono::seconds kExitPatience{5};

    bool isConnected() const;
    bool isBackgroundNow() const;
    quint8 status() const { return m_status.load(); }
    // Posted on the default centre, on the thread that changed the state (the service queue),
    // each time `status` changes: "old" and "new" in the user info, the service as object.
    static inline const QString kStatusChangedNotification = QStringLiteral("IMServiceStatusChanged");
    const platform::DispatchQueuePtr& serviceQueue() const { return m_serviceQueue; }
    // The IM server in use (empty and 0 until a lookup or the configuration named one).
    QString strHost() const;
    quint16 nPort() const;

    // Group id text -> id of the last group message known locally (asked for after a group
    // login). Any thread.
    QHash<QString, quint64> groupMsgIdDic() const;
    void setGroupMsgIdDic(QHash<QString, quint64> ids);
    void setGroupMsgId(const QString& gid, quint64 msgId);

    // IM requests awaiting an answer that the logout waits for (push token, logout packet,
    // the logout's own step). Never below 0.
    int backgroundTaskCount() const { return m_pendingRequests.load(); }
    // The logout's wait: while requests are pending, up to `tries` times `step`. Answers
    // whether none was pending at the end. Blocks the caller; not for the main thread.
    bool waitForPendingRequests(int tries = kPendingRequestWaitTries,
                                std::chrono::milliseconds step = kPendingRequestWaitStep) const;

    // Handlers of command words, called on the service queue in subscription order.
    void subscribe(std::shared_ptr<ISubscribeNotify> handler, const QList<quint16>& cmdList);
    // Queues the packet on the socket. False (and logged) when the socket is closed: the packet
    // is gone. True means queued on a connected or connecting socket, not delivered. Any thread;
    // packets are written in the order they were sent.
    bool sendIMOutPacket(const IMOutPacket& packet);

    // The push token the server holds: the device's token, or the empty text to stop pushes.
    void setApns(const QString& token);
    // Queues a group login per group, joined or not.
    void loginGroups(const QList<IMGroupLogin>& groups);
    void loginGroup(const QString& gid, quint16 type);
    // Queues the login of the unit-wide group "<unit id>-u" (type 20).
    void loginUnitGroup(quint32 unitId);
    // Queues the logout packet (the application's logout sends the empty push token instead).
    void send_KQ_LOGOUT();
    // Raises the local notification "<sender's name>:<display text>" for a friend's message that
    // arrived while the application is in the background, on the main thread (at once when
    // called there). Nothing while the socket is not connected or when the sender's name cannot
    // be found. Runs on the caller's thread, which should be the service queue: the sender's
    // lookup blocks on the user table or the network.
    void pushMsgInLocal(quint64 fromUid, const QString& decodeText);

    // Seams the entry point (and tests) install before the first connection.
    void setContext(IMServiceContextPtr context);
    IMServiceContextPtr context() const;
    // Called on the service queue when the link has come online (the modules are told from
    // there, on the main thread).
    void setOnlineHandler(std::function<void()> handler);

private:
    IMService();
    // The parts that need the object shared: socket, timers, observers.
    void start();

    // The rest runs on the service queue.
    void connect();
    bool updateLBS();
    void applyLookupAddress(const QString& host, quint64 port);
    // Without the delegate kept the close is deliberate: a retry of a dropped link waiting on
    // the clock is dropped with it, so a link closed at logout stays closed.
    void closeSocket(bool keepDelegate);
    void socketDidConnect();
    void socketDidRead();
    void socketDidDisconnect(const QString& error);
    void writePacket(const IMOutPacket& packet);
    void filterIMInPacket(const IMReceivedPacketPtr& packet);
    void dispatchIMInPacket(const IMReceivedPacketPtr& packet);
    void setStatus(Status status);
    // Closes the socket for good, with its timers: nothing is read or sent from then on.
    void closeLinkForExit();
    // Whether a packet read now is handled: once a logout has begun only the service's own
    // answers (push token, logout, heartbeat) are, and the rest is dropped undecoded.
    bool isHandledNow(quint16 cmd) const;
    void takePendingRequest(const char* what);
    void releasePendingRequest(const char* what);

    // The application's events, on the posting thread.
    void appEnterForeground();
    void appEnterBackground();
    void onBeforeLogout();
    void onAfterLogout();
    void reachabilityChanged(const platform::Notification& notification);
    // When the application object goes, before the process's statics: the link is closed,
    // waiting for the queue at most kExitPatience, so no packet decodes with them gone.
    static void closeAtApplicationEnd();

    // The login sequence and the service's own conversations (IMService_Login.cpp).
    void send_KQ_VERIFY_CHECKCODE();
    void receive_KQ_VERIFY_CHECKCODE(const IMReceivedPacketPtr& packet);
    void send_KQ_MULTPOINT_LOGIN(quint32 seq);
    void receive_KQ_MULTPOINT_LOGIN(const IMReceivedPacketPtr& packet);
    void send_KQ_GET_OFFLINEMSG();
    void receive_KQ_GET_OFFLINEMSG(const IMReceivedPacketPtr& packet);
    void receive_KQ_GET_CONTACT(const IMReceivedPacketPtr& packet);
    void send_KQ_SET_APNS(const QString& token);
    void receive_KQ_SET_APNS(const IMReceivedPacketPtr& packet);
    void writeLogout();
    void receive_KQ_LOGOUT(const IMReceivedPacketPtr& packet);
    void send_KQ_GROUP_CMD_C2N_LOGIN(const QString& gid, quint16 type);
    void receive_KQ_GROUP_CMD_C2N_LOGIN(const IMReceivedPacketPtr& packet);
    void send_KQ_KEEPALIVE();
    void goOnline();
    QString pushToken() const;
    // Queues a block on the service queue, counted, holding the service weakly.
    void queueCounted(std::function<void(IMService&)> block);

    enum class SocketState { Closed, Connecting, Connected };

    const platform::DispatchQueuePtr m_serviceQueue;
    IMCommandDispatcher m_dispatcher;
    std::atomic<bool> m_canConnect{false};
    std::atomic<quint8> m_status{Offline};
    std::atomic<SocketState> m_socketState{SocketState::Closed};
    std::atomic<int> m_pendingRequests{0};
    // From "nf_before_logout" (set on the posting thread) until the socket is closed after the
    // logout: packets read meanwhile are dropped undecoded. The server keeps what was not
    // acknowledged and hands it out again at the next login.
    std::atomic<bool> m_loggingOut{false};

    mutable std::mutex m_mutex;
    QHash<QString, quint64> m_groupMsgIdDic; // guarded by m_mutex
    QString m_strHost;                       // guarded by m_mutex; written on the queue
    quint16 m_nPort = 0;                     // guarded by m_mutex; written on the queue
    IMServiceContextPtr m_context;           // guarded by m_mutex
    std::function<void()> m_onlineHandler;   // guarded by m_mutex

    // On the service queue only.
    QTcpSocket* m_socket = nullptr; // owned; lives on the queue's thread
    bool m_delegateAttached = false; // whether socket events reach the service
    qint64 m_connectCount = 0;
    IMPacketReceiver m_receiver;
    IMOfflineMsgsCache m_offlineMsgsCache;
    QList<IMContactDesc> m_contactCache;            // in arrival order
    platform::Timer m_connectTimeout;
    platform::Timer m_reconnectTimer; // the retry kReconnectDelay after a dropped link
    platform::Timer m_heartbeatTimer;
};

} // namespace im
