#include "devserver/core/detail/BackendImAccounts.h"

#include "devserver/core/detail/Backend.h"
#include "devserver/core/detail/StateQueueQuestion.h"

namespace devserver::detail {

template<typename T, typename Question>
T BackendImAccounts::ask(T fallback, Question question) const
{
    return askOnStateQueue(m_stateQueue, m_backend, fallback, question);
}

bool BackendImAccounts::isSessionValid(const QString& sid, quint64 uid) const
{
    return ask(false, [&](Backend& backend) { return backend.isLiveSessionOf(sid, uid); });
}

bool BackendImAccounts::userExists(quint64 uid) const
{
    return ask(false, [&](Backend& backend) { return backend.hasUser(uid); });
}

std::optional<QList<quint64>> BackendImAccounts::groupMembers(const QString& gid, quint16 type) const
{
    return ask(std::optional<QList<quint64>>(),
               [&](Backend& backend) { return backend.imGroupMembers(gid, type); });
}

std::optional<im::ImGroupRoster> BackendImAccounts::groupRoster(const QString& gid, quint16 type) const
{
    return ask(std::optional<im::ImGroupRoster>(), [&](Backend& backend) { return backend.imGroupRoster(gid, type); });
}

quint16 BackendImAccounts::changeGroup(const QString& gid, quint16 type, const im::ImGroupChange& change)
{
    return ask(quint16(404), [&](Backend& backend) { return backend.imChangeGroup(gid, type, change); });
}

} // namespace devserver::detail
