#include "devserver/im/InMemoryImAccounts.h"

#include <QJsonDocument>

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
    ImGroupRoster roster;
    roster.members = members;
    roster.owner = owner;
    setGroup(gid, type, roster);
}

void InMemoryImAccounts::setGroup(const QString& gid, quint16 type, const ImGroupRoster& roster)
{
    std::lock_guard lock(m_mutex);
    for (quint64 uid : roster.members)
        m_users.insert(uid);
    m_groups.insert(groupName(gid, type), roster);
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

std::optional<ImGroupRoster> InMemoryImAccounts::groupRoster(const QString& gid, quint16 type) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_groups.constFind(groupName(gid, type));
    if (found == m_groups.cend())
        return std::nullopt;
    return *found;
}

quint16 InMemoryImAccounts::changeGroup(const QString& gid, quint16 type, const ImGroupChange& change)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_groups.find(groupName(gid, type));
    if (found == m_groups.end())
        return 404;
    ImGroupRoster& roster = *found;
    switch (change.kind) {
    case ImGroupChange::Kind::AddMembers:
        for (quint64 uid : change.uids) {
            if (!m_users.contains(uid))
                return 404;
            if (roster.members.contains(uid))
                return 403;
        }
        roster.members.append(change.uids);
        break;
    case ImGroupChange::Kind::RemoveMembers:
        for (quint64 uid : change.uids) {
            roster.members.removeAll(uid);
            roster.managers.removeAll(uid);
        }
        break;
    case ImGroupChange::Kind::HandOver:
        if (change.uids.size() != 1 || !roster.members.contains(change.uids.first()))
            return 404;
        roster.owner = change.uids.first();
        roster.managers.removeAll(roster.owner);
        break;
    case ImGroupChange::Kind::Modify:
        if (!QJsonDocument::fromJson(change.text).isObject())
            return 400;
        break;
    case ImGroupChange::Kind::Dismiss:
        m_groups.erase(found);
        break;
    }
    return 200;
}

QString InMemoryImAccounts::groupName(const QString& gid, quint16 type)
{
    return QString::number(type) + QLatin1Char('/') + gid;
}

} // namespace devserver::im
