#pragma once

#include "devserver/im/ImPublicAccounts.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace devserver::im {

// Public-service accounts held in memory, filled by the caller: for tests and benchmarks of
// the IM server on its own. Thread-safe.
class InMemoryPublicAccounts final : public ImPublicAccounts {
public:
    // A compulsory account cannot be unfollowed.
    void addAccount(const QString& pspid, bool compulsory = false);
    void setFollowing(quint64 uid, const QString& pspid, bool following);
    void setMenuEventAnswer(const QString& pspid, const QString& eventKey, const QByteArray& document);

    quint16 loginStatus(quint64 uid, const QString& pspid) const override;
    quint16 subscribe(quint64 uid, const QString& pspid) override;
    quint16 unsubscribe(quint64 uid, const QString& pspid) override;
    std::optional<QByteArray> menuEventAnswer(const QString& pspid, const QString& eventKey) const override;

private:
    struct Account {
        bool compulsory = false;
        QSet<quint64> followers;
        QHash<QString, QByteArray> answers;
    };

    mutable std::mutex m_mutex;
    QHash<QString, Account> m_accounts; // guarded by m_mutex
};

} // namespace devserver::im
