#include "devserver/im/detail/GroupMembership.h"

#include "devserver/im/ImAccounts.h"

namespace devserver::im::detail {

std::optional<QList<quint64>> GroupMembership::members(const GroupKey& key) const
{
    auto members = m_accounts.groupMembers(key.gid, key.type);
    if (members) {
        for (quint64 uid : m_added.value(key)) {
            if (!members->contains(uid))
                members->append(uid);
        }
    }
    return members;
}

std::optional<quint64> GroupMembership::owner(const GroupKey& key) const
{
    return m_accounts.groupOwner(key.gid, key.type);
}

void GroupMembership::add(const GroupKey& key, quint64 uid)
{
    QList<quint64>& added = m_added[key];
    if (!added.contains(uid))
        added.append(uid);
}

void GroupMembership::addJoinRequest(const GroupKey& key, quint64 applicant, quint16 approvalType)
{
    m_joinRequests[key].insert(applicant, approvalType);
}

std::optional<quint16> GroupMembership::takeJoinRequest(const GroupKey& key, quint64 applicant)
{
    const auto group = m_joinRequests.find(key);
    if (group == m_joinRequests.end())
        return std::nullopt;
    const auto request = group->constFind(applicant);
    if (request == group->cend())
        return std::nullopt;
    const quint16 approvalType = request.value();
    group->remove(applicant);
    if (group->isEmpty())
        m_joinRequests.erase(group);
    return approvalType;
}

} // namespace devserver::im::detail
