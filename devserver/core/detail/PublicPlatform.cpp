#include "devserver/core/detail/PublicPlatform.h"

namespace devserver::detail {

namespace {
constexpr quint16 kPublicOk = 200, kPublicForbidden = 403, kPublicNotFound = 404;
}

PublicPlatform::PublicPlatform(std::vector<PublicAccount> accounts, qsizetype everyone)
    : m_accounts(std::move(accounts)), m_everyone(everyone)
{
}

PublicAccount* PublicPlatform::find(const QString& pspid)
{
    const auto found = std::find_if(m_accounts.begin(), m_accounts.end(),
                                    [&pspid](const PublicAccount& account) { return account.pspid == pspid; });
    return found == m_accounts.end() ? nullptr : &*found;
}

const PublicAccount* PublicPlatform::find(const QString& pspid) const
{
    return const_cast<PublicPlatform*>(this)->find(pspid);
}

bool PublicPlatform::follows(quint64 uid, const PublicAccount& account) const
{
    return account.isCompulsory() || account.followers.contains(uid);
}

qint64 PublicPlatform::followerCount(const PublicAccount& account) const
{
    return account.isCompulsory() ? m_everyone : account.followers.size();
}

quint16 PublicPlatform::loginStatus(quint64 uid, const QString& pspid) const
{
    const PublicAccount* account = find(pspid);
    if (!account)
        return kPublicNotFound;
    return follows(uid, *account) ? kPublicOk : kPublicForbidden;
}

quint16 PublicPlatform::subscribe(quint64 uid, const QString& pspid)
{
    PublicAccount* account = find(pspid);
    if (!account)
        return kPublicNotFound;
    if (follows(uid, *account))
        return kPublicOk;
    if (account->isDeregistered())
        return kPublicForbidden;
    account->followers.insert(uid);
    return kPublicOk;
}

quint16 PublicPlatform::unsubscribe(quint64 uid, const QString& pspid)
{
    PublicAccount* account = find(pspid);
    if (!account)
        return kPublicNotFound;
    if (account->isCompulsory())
        return kPublicForbidden;
    account->followers.remove(uid);
    return kPublicOk;
}

std::optional<QString> PublicPlatform::answerTo(const QString& pspid, const QString& eventKey) const
{
    const PublicAccount* account = find(pspid);
    if (!account || !account->answers.contains(eventKey))
        return std::nullopt;
    return account->answers.value(eventKey);
}

} // namespace devserver::detail
