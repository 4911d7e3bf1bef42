#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/detail/GroupKey.h"
#include "devserver/im/detail/PacketHeader.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

namespace devserver::im::detail {

class ImConnection;
class ImContext;
class JoinApprovals;
class ServerPushes;

// Group management over the IM link: joining (65060), adding (65061) and removing (65063)
// members, handing the group over (65064, role 16), changing its information (65056),
// quitting (65058) and dismissing (65057). Each is answered with the group key and a status;
// a change is made through the accounts and then told to the members as a notice (65352).
// Who may do what, and the statuses, are in devserver/README.md.
class GroupAdminCommands {
public:
    // Notice types.
    static constexpr quint16 kDismissed = 10001;
    static constexpr quint16 kInformationChanged = 10003;
    static constexpr quint16 kUsersQuit = 10004;
    static constexpr quint16 kUsersAdded = 10005;
    static constexpr quint16 kUsersRemoved = 10006;
    static constexpr quint16 kRolesUpdated = 10009;
    // The role that makes a member the group's owner.
    static constexpr quint16 kOwnerRole = 16;

    GroupAdminCommands(ImContext& context, ServerPushes& pushes, JoinApprovals& approvals)
        : m_context(context), m_pushes(pushes), m_approvals(approvals)
    {
    }

    void join(ImConnection& connection, const InPacket& packet);
    void addMembers(ImConnection& connection, const InPacket& packet);
    void removeMembers(ImConnection& connection, const InPacket& packet);
    void changeRole(ImConnection& connection, const InPacket& packet);
    void modify(ImConnection& connection, const InPacket& packet);
    void quit(ImConnection& connection, const InPacket& packet);
    void dismiss(ImConnection& connection, const InPacket& packet);

private:
    // A request being handled: its group, the roster before any change, and its answer.
    struct Asked {
        ImConnection& connection;
        const InPacket& packet;
        GroupKey key;
        ImGroupRoster roster;

        int gradeOf(quint64 uid) const { return roster.gradeOf(uid); }
        int askersGrade() const;
        void answer(quint16 status) const;
    };
    // Reads the request and its group's roster. Nothing when it was handled here: a body that
    // does not hold its fields closes the connection, an unknown group is answered 404, and,
    // with `needsLogin`, a point that is no member logged in to the group 401.
    template<typename Request>
    std::optional<std::pair<Request, Asked>> take(ImConnection& connection, const InPacket& packet, bool needsLogin);

    // Pushes the notice to every recipient.
    void notify(const GroupKey& key, const QList<quint64>& recipients, quint16 type, const QByteArray& content);
    // The users' points no longer receive the group's messages.
    void leaveGroup(const GroupKey& key, const QList<quint64>& uids);

    ImContext& m_context;         // not owned, outlives this
    ServerPushes& m_pushes;       // not owned, outlives this
    JoinApprovals& m_approvals;   // not owned, outlives this
};

} // namespace devserver::im::detail
