#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QHash>
#include <QList>

#include <optional>

namespace devserver::im {
class ImAccounts;
}

namespace devserver::im::detail {

// Who belongs to each group as the IM server sees it: the members the accounts know, and the
// members this server added when their owner agreed to a join request; and the join requests
// waiting for the owner. Not thread-safe: it lives on the IM server's queue.
class GroupMembership {
public:
    explicit GroupMembership(const ImAccounts& accounts) : m_accounts(accounts) {}

    // Nothing when the accounts know no such group.
    std::optional<QList<quint64>> members(const GroupKey& key) const;
    std::optional<quint64> owner(const GroupKey& key) const;
    void add(const GroupKey& key, quint64 uid);

    // A later request of the same applicant replaces the earlier one.
    void addJoinRequest(const GroupKey& key, quint64 applicant, quint16 approvalType);
    // The approval type of the applicant's waiting request, which is then no longer waiting;
    // nothing when there is none.
    std::optional<quint16> takeJoinRequest(const GroupKey& key, quint64 applicant);

private:
    const ImAccounts& m_accounts; // not owned, outlives this
    QHash<GroupKey, QList<quint64>> m_added;
    QHash<GroupKey, QHash<quint64, quint16>> m_joinRequests; // applicant -> approval type
};

} // namespace devserver::im::detail
