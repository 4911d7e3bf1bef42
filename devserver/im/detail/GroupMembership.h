#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/detail/GroupKey.h"

#include <QHash>
#include <QList>

#include <optional>

namespace devserver::im::detail {

// Who belongs to each group as the IM server sees it: the accounts' groups, read and changed
// through them (so the backend's group records and the IM server never disagree), and the
// join requests waiting for a decision. Not thread-safe: it lives on the IM server's queue.
class GroupMembership {
public:
    explicit GroupMembership(ImAccounts& accounts) : m_accounts(accounts) {}

    // Nothing when the accounts know no such group.
    std::optional<QList<quint64>> members(const GroupKey& key) const;
    std::optional<ImGroupRoster> roster(const GroupKey& key) const;
    // 200, or the accounts' refusal (ImAccounts::changeGroup). Dismissing drops the group's
    // waiting requests too.
    quint16 change(const GroupKey& key, const ImGroupChange& change);

    // A later request of the same applicant replaces the earlier one.
    void addJoinRequest(const GroupKey& key, quint64 applicant, quint16 approvalType);
    // The approval type of the applicant's waiting request, which is then no longer waiting;
    // nothing when there is none.
    std::optional<quint16> takeJoinRequest(const GroupKey& key, quint64 applicant);

private:
    ImAccounts& m_accounts; // not owned, outlives this
    QHash<GroupKey, QHash<quint64, quint16>> m_joinRequests; // applicant -> approval type
};

} // namespace devserver::im::detail
