#include "devserver/im/detail/GroupMembership.h"

namespace devserver::im::detail {

std::optional<QList<quint64>> GroupMembership::members(const GroupKey& key) const
{
    return m_accounts.groupMembers(key.gid, key.type);
}

std::optional<ImGroupRoster> GroupMembership::roster(const GroupKey& key) const
{
    return m_accounts.groupRoster(key.gid, key.type);
}

quint16 GroupMembership::change(const GroupKey& key, const ImGroupChange& change)
{
    const quint16 status = m_accounts.changeGroup(key.gid, key.type, change);
    if (status == 200 && change.kind == ImGroupChange::Kind::Dismiss)
        m_joinRequests.remove(key);
    return status;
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
