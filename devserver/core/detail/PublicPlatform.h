#pragma once

#include "devserver/core/detail/PublicAccountSeed.h"

#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

// The public platform's accounts and who follows them, shared by its REST service, its
// test controls and the IM server's questions (BackendPublicAccounts). Statuses are those
// both sides answer with: 200, 403 (not allowed), 404 (no such account).
//
// Not thread-safe: it lives on the backend's state queue.
class PublicPlatform {
public:
    // `everyone`: how many users there are, the followers of a compulsory account.
    PublicPlatform(std::vector<PublicAccount> accounts, qsizetype everyone);

    const std::vector<PublicAccount>& accounts() const { return m_accounts; }
    PublicAccount* find(const QString& pspid);
    const PublicAccount* find(const QString& pspid) const;

    bool follows(quint64 uid, const PublicAccount& account) const;
    qint64 followerCount(const PublicAccount& account) const;

    // 200 for a follower of the account, 403 for anyone else.
    quint16 loginStatus(quint64 uid, const QString& pspid) const;
    // Following a deregistered account is refused (403) unless the user follows it already.
    quint16 subscribe(quint64 uid, const QString& pspid);
    // Leaving a compulsory account is refused (403).
    quint16 unsubscribe(quint64 uid, const QString& pspid);
    // The text a click key of the account's menu is answered with.
    std::optional<QString> answerTo(const QString& pspid, const QString& eventKey) const;

private:
    std::vector<PublicAccount> m_accounts;
    qsizetype m_everyone;
};

} // namespace devserver::detail
