#include "devserver/im/InMemoryPublicAccounts.h"

#include "devserver/im/detail/ImCommand.h"

namespace devserver::im {

using detail::ImStatus::Forbidden;
using detail::ImStatus::NotFound;
using detail::ImStatus::Ok;

void InMemoryPublicAccounts::addAccount(const QString& pspid, bool compulsory)
{
    std::lock_guard lock(m_mutex);
    m_accounts[pspid].compulsory = compulsory;
}

void InMemoryPublicAccounts::setFollowing(quint64 uid, const QString& pspid, bool following)
{
    std::lock_guard lock(m_mutex);
    auto& followers = m_accounts[pspid].followers;
    if (following)
        followers.insert(uid);
    else
        followers.remove(uid);
}

void InMemoryPublicAccounts::setMenuEventAnswer(const QString& pspid, const QString& eventKey, const QByteArray& document)
{
    std::lock_guard lock(m_mutex);
    m_accounts[pspid].answers.insert(eventKey, document);
}

quint16 InMemoryPublicAccounts::loginStatus(quint64 uid, const QString& pspid) const
{
    std::lock_guard lock(m_mutex);
    const auto account = m_accounts.constFind(pspid);
    if (account == m_accounts.cend())
        return NotFound;
    return account->compulsory || account->followers.contains(uid) ? Ok : Forbidden;
}

quint16 InMemoryPublicAccounts::subscribe(quint64 uid, const QString& pspid)
{
    std::lock_guard lock(m_mutex);
    const auto account = m_accounts.find(pspid);
    if (account == m_accounts.end())
        return NotFound;
    account->followers.insert(uid);
    return Ok;
}

quint16 InMemoryPublicAccounts::unsubscribe(quint64 uid, const QString& pspid)
{
    std::lock_guard lock(m_mutex);
    const auto account = m_accounts.find(pspid);
    if (account == m_accounts.end())
        return NotFound;
    if (account->compulsory)
        return Forbidden;
    account->followers.remove(uid);
    return Ok;
}

std::optional<QByteArray> InMemoryPublicAccounts::menuEventAnswer(const QString& pspid, const QString& eventKey) const
{
    std::lock_guard lock(m_mutex);
    const auto account = m_accounts.constFind(pspid);
    if (account == m_accounts.cend() || !account->answers.contains(eventKey))
        return std::nullopt;
    return account->answers.value(eventKey);
}

} // namespace devserver::im
