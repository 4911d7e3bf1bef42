#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/ImAliveCheck.h"
#include "devserver/im/ImConnectionInfo.h"
#include "devserver/im/ImKeptMessageObserver.h"
#include "devserver/im/ImPublicAccounts.h"
#include "devserver/im/ImServerOptions.h"
#include "devserver/im/ImServerPushes.h"

#include "platform/DispatchQueue.h"
#include "platform/Result.h"

#include <QList>

#include <functional>
#include <memory>

namespace devserver::im {

namespace detail {
class AliveCheckLog;
class ConnectionBoard;
class CommandSwitches;
class ImServerCore;
} // namespace detail

// The IM server of the stand-in backend: clients keep one TCP connection to it, log in with
// their passport session, and exchange one-to-one and group messages through it. What it
// decides where the protocol leaves the server's side open is in devserver/README.md.
//
// It runs on a serial queue of its own ("devserver.im"): the listening socket, every
// connection and all its state live there. The test controls may be called from any thread
// and never wait for that queue; start and destruction belong to the thread that owns the
// object.
class ImServer {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.devserver.im");

    // Listens on 127.0.0.1; fails when the options are out of range or the port is taken.
    static platform::Result<std::unique_ptr<ImServer>> start(const ImServerOptions& options,
                                                             std::shared_ptr<ImAccounts> accounts);
    // Closes every connection; what is stored in memory goes with it.
    ~ImServer();
    ImServer(const ImServer&) = delete;
    ImServer& operator=(const ImServer&) = delete;

    // Puts the server back to what it held when it started, on the same port, for a process
    // that serves one client after another: every connection is closed, and what the server
    // kept (sessions, points, offline and group messages, join requests, the test controls'
    // switches and echoes, the public accounts and the kept-message observer) goes with it.
    // Questions go to `accounts` from now on. Waits for the server's queue.
    void reset(std::shared_ptr<ImAccounts> accounts);

    quint16 port() const { return m_port; }
    // Waits until what was asked of the server's queue so far is done: the pushes a start
    // seeds are kept, and their observer told, before the start answers.
    void waitForQueuedWork();

    // Test controls.
    // The open connections, in the order they were accepted.
    QList<ImConnectionInfo> connections() const;
    // Closes every connection of the user at once, as a dropped link; answers how many.
    int dropUser(quint64 uid);
    // While a command is not answered, its requests are read and dropped unprocessed: no
    // answer, no effect, as if the server had lost them.
    void setAnswering(quint16 command, bool answering);
    QList<quint16> unansweredCommands() const;
    // The next `times` requests of the command are answered `status` (with the group key of a
    // group request) and not handled; 0 times ends that.
    void scriptStatus(quint16 command, quint16 status, int times);

    // Pushes for the test controls. Each is checked for form at once (an error for a packet
    // the wire cannot carry or the server cannot keep) and then done on the server's queue,
    // where a user or group the accounts do not know drops it with a log line.
    //
    // A server message (31) goes to every point of the user and is kept for the offline fetch
    // until acknowledged (30030, 30001, or by its sender and id, 36877 and 36869), except a
    // typing notice (193), which is live only.
    platform::Status pushServerMessage(quint64 uid, ImServerMessage message);
    // A copy of a message the user sent from another point (36868), to the user's other points
    // logged in now; never kept.
    platform::Status pushOwnMessageCopy(quint64 uid, ImOwnMessageCopy copy);
    // A group message or notice goes to every point of the user and is kept, and handed to
    // each point that logs in, until a group acknowledgement of that group names it.
    platform::Status pushGroupPacket(quint64 uid, ImGroupPacket packet);
    // A message into the group's history, pushed to the points logged in to it.
    platform::Status postGroupMessage(ImGroupMessage message);
    // The applicant asks to join the group: its owner is pushed the join request (10007), and
    // the request waits for the owner's decision (65062).
    platform::Status requestToJoin(ImJoinRequest request);
    // Sends the group's alive check (65281) to every point of the user; the points' echoes
    // are recorded.
    platform::Status sendAliveCheck(quint64 uid, QString gid, quint16 groupType);
    QList<ImAliveCheckEcho> aliveCheckEchoes() const;

    // Public-service accounts: without them their commands are not served. Set before clients
    // come; waits for the server's queue.
    void setPublicAccounts(std::shared_ptr<ImPublicAccounts> accounts);
    // Told of tagged server messages as they are kept and acknowledged. Never waits: it is set
    // on the server's queue in the order of the pushes, so every push made after this call
    // is told.
    void setKeptMessageObserver(std::shared_ptr<ImKeptMessageObserver> observer);
    // A message of an account, kept for its recipient (or, as the account's history, for
    // every follower) until acknowledged, and pushed at once to the points logged in to the
    // account. An error for a message the wire cannot carry.
    platform::Status pushPublicMessage(ImPublicMessage message);
    // The user followed or unfollowed the account on another point: every point of the user
    // is told (65395, 65396).
    void notifyPublicSubscription(quint64 uid, const QString& pspid, bool subscribed);

private:
    ImServer() = default;
    // Runs `work` with the core on the server's queue, unless the server has gone by then.
    void onQueue(std::function<void(detail::ImServerCore&)> work);

    platform::DispatchQueuePtr m_queue;
    std::shared_ptr<detail::ConnectionBoard> m_board;
    std::shared_ptr<detail::CommandSwitches> m_switches;
    std::shared_ptr<detail::AliveCheckLog> m_aliveChecks;
    std::shared_ptr<detail::ImServerCore> m_core; // lives on m_queue; made and destroyed there
    ImServerOptions m_options;
    quint16 m_port = 0;
};

} // namespace devserver::im
