#pragma once

#include "devserver/im/ImAccounts.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace devserver::im {

// Accounts held in memory, filled by the caller: for tests and benchmarks of the IM server on
// its own. Thread-safe.
class InMemoryImAccounts final : public ImAccounts {
public:
    void addUser(quint64 uid);
    // Opens a session for the user (adding the user when unknown).
    void addSession(const QString& sid, quint64 uid);
    void removeSession(const QString& sid);
    // Sets the group's members (adding unknown members as users) and its owner (0: none).
    void setGroup(const QString& gid, quint16 type, const QList<quint64>& members, quint64 owner = 0);
    // The same with managers and a join permission.
    void setGroup(const QString& gid, quint16 type, const ImGroupRoster& roster);

    bool isSessionValid(const QString& sid, quint64 uid) const override;
    bool userExists(quint64 uid) const override;
    std::optional<QList<quint64>> groupMembers(const QString& gid, quint16 type) const override;
    std::optional<ImGroupRoster> groupRoster(const QString& gid, quint16 type) const override;
    // Takes every change a group command asks for; the limits on members and owned groups are
    // the backend's, not kept here.
    quint16 changeGroup(const QString& gid, quint16 type, const ImGroupChange& change) override;

private:
    static QString groupName(const QString& gid, quint16 type);

    mutable std::mutex m_mutex;
    QSet<quint64> m_users;             // guarded by m_mutex
    QHash<QString, quint64> m_sessions; // guarded by m_mutex
    QHash<QString, ImGroupRoster> m_groups; // guarded by m_mutex
};

} // namespace devserver::im
