#include "devserver/im/InMemoryImAccounts.h"

namespace devserver::im {

void InMemoryImAccounts::addUser(quint64 uid)
{
    std::lock_guard lock(m_mutex);
    m_users.insert(uid);
}

void InMemoryImAccounts::addSession(const QString& sid, quint64 uid)
{
    std::lock_guard lock(m_mutex);
    m_users.insert(uid);
    m_sessions.insert(sid, uid);
}

void InMemoryImAccounts::removeSession(const QString& sid)
{
    std::lock_guard lock(m_mutex);
    m_sessions.remove(sid);
}

void InMemoryImAccounts::setGroup(const QString& gid, quint16 type, const QList<quint64>& members, quint64 owner)
{
    std::lock_guard lock(m_mutex);
    for (quint64 uid : members)
        m_users.insert(uid);
    m_groups.insert(groupName(gid, type), {members, owner});
}

bool InMemoryImAccounts::isSessionValid(const QString& sid, quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_sessions.constFind(sid);
    return !sid.isEmpty() && found != m_sessions.cend() && found.value() == uid;
}

bool InMemoryImAccounts::userExists(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_users.contains(uid);
}

std::optional<QList<quint64>> InMemoryImAccounts::groupMembers(const QString& gid, quint16 type) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_groups.constFind(groupName(gid, type));
    if (found == m_groups.cend())
        return std::nullopt;
    return found->members;
}

std::optional<quint64> InMemoryImAccounts::groupOwner(const QString& gid, quint16 type) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_groups.constFind(groupName(gid, type));
    if (found == m_groups.cend() || found->owner == 0)
        return std::nullopt;
    return found->owner;
}

QString InMemoryImAccounts::groupName(const QString& gid, quint16 type)
{
    return QString::number(type) + QLatin1Char('/') + gid;
}

} // namespace devserver::im
