#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/ImServerOptions.h"
#include "devserver/im/ImServerPushes.h"
#include "devserver/im/detail/FetchCommands.h"
#include "devserver/im/detail/GroupAdminCommands.h"
#include "devserver/im/detail/GroupCommands.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/JoinApprovals.h"
#include "devserver/im/detail/LoginCommands.h"
#include "devserver/im/detail/MessageCommands.h"
#include "devserver/im/detail/Presence.h"
#include "devserver/im/detail/PresenceCommands.h"
#include "devserver/im/detail/ProfileNotices.h"
#include "devserver/im/detail/PublicServiceCommands.h"
#include "devserver/im/detail/ServerPushes.h"

#include "platform/Timer.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QTcpServer;

namespace devserver::im::detail {

class AliveCheckLog;
class CommandSwitches;
class ConnectionBoard;
class ImConnection;
class UnsentWrites;

// The IM server's half on its queue thread: the listening socket, the connections, the
// routing of each packet to its command's handler after the checks every command shares, and
// the idle limit. Made, used and destroyed on that thread only.
class ImServerCore {
public:
    ImServerCore(const ImServerOptions& options, std::shared_ptr<ImAccounts> accounts,
                 std::shared_ptr<ConnectionBoard> board, std::shared_ptr<CommandSwitches> switches,
                 std::shared_ptr<AliveCheckLog> aliveChecks);
    // Drops every connection at once.
    ~ImServerCore();
    ImServerCore(const ImServerCore&) = delete;
    ImServerCore& operator=(const ImServerCore&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free one); on failure answers why.
    std::optional<QString> listen(quint16 port);
    quint16 port() const;
    // Hands the listening socket, still listening, to the core that serves after this one:
    // what waits to be accepted stays for it. This core accepts nothing more.
    std::unique_ptr<QTcpServer> releaseListener();
    // Serves from `listener`, which another core listened on, in place of its own.
    void adoptListener(std::unique_ptr<QTcpServer> listener);

    void drop(const QList<quint64>& connectionIds, const QString& reason);
    // The test controls' pushes (ImServer).
    void pushServerMessage(quint64 uid, const ImServerMessage& message);
    void pushOwnMessageCopy(quint64 uid, const ImOwnMessageCopy& copy);
    void pushGroupPacket(quint64 uid, const ImGroupPacket& packet);
    void requestToJoin(const ImJoinRequest& request);
    void postGroupMessage(const ImGroupMessage& message);
    // Sends the group's alive check (65281) to every point of the user.
    void sendAliveCheck(quint64 uid, const GroupKey& key);
    PublicServiceCommands& publicServices() { return m_publicServices; }
    void setKeptMessageObserver(std::shared_ptr<ImKeptMessageObserver> observer)
    {
        m_context.offline.setObserver(std::move(observer));
    }

private:
    void acceptPending();
    void route(ImConnection& connection, const InPacket& packet);
    // Whether the connection may send this command now; answers the refusal when not.
    bool admit(ImConnection& connection, const InPacket& packet);
    // Answers a request the test controls scripted a status for, as the server refuses that
    // command (with its group key, and a sent message's id, when the request starts with a key).
    void answerScripted(ImConnection& connection, const InPacket& packet, quint16 status);
    // A point's answer to an alive check: recorded, not answered.
    void aliveCheckEcho(ImConnection& connection, const InPacket& packet);
    void closed(ImConnection& connection);
    // Whether a control's push may go to the user; logs the refusal.
    bool knowsUser(quint64 uid, quint16 pushedCommand);
    void closeIdle();

    const ImServerOptions m_options;
    const std::shared_ptr<ConnectionBoard> m_board;
    const std::shared_ptr<CommandSwitches> m_switches;
    const std::shared_ptr<AliveCheckLog> m_aliveChecks;
    const std::shared_ptr<UnsentWrites> m_unsentWrites;
    ImContext m_context;
    Presence m_presence;
    ServerPushes m_pushes;
    LoginCommands m_login;
    FetchCommands m_fetch;
    MessageCommands m_messages;
    GroupCommands m_groups;
    JoinApprovals m_approvals;
    GroupAdminCommands m_groupAdmin;
    PresenceCommands m_presenceCommands;
    ProfileNotices m_profileNotices;
    PublicServiceCommands m_publicServices;
    std::unique_ptr<QTcpServer> m_listener;
    std::map<quint64, std::shared_ptr<ImConnection>> m_connections;
    quint64 m_nextConnectionId = 0;
    platform::Timer m_idleSweep;
};

} // namespace devserver::im::detail
