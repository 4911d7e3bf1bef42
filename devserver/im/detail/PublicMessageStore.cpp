#include "devserver/im/detail/PublicMessageStore.h"

#include <algorithm>

namespace devserver::im::detail {

QString PublicMessageStore::keyOf(quint64 uid, const QString& pspid)
{
    return QString::number(uid) + QLatin1Char('/') + pspid;
}

void PublicMessageStore::addToHistory(const QString& pspid, PublicMessage message)
{
    m_history[pspid].push_back(std::move(message));
}

void PublicMessageStore::addForUser(quint64 uid, const QString& pspid, PublicMessage message)
{
    m_users[keyOf(uid, pspid)].own.push_back(std::move(message));
}

QList<PublicMessage> PublicMessageStore::unacknowledged(quint64 uid, const QString& pspid, int most) const
{
    const auto user = m_users.constFind(keyOf(uid, pspid));
    const quint64 acknowledged = user == m_users.cend() ? 0 : user->acknowledged();
    const auto after = [acknowledged](const std::vector<PublicMessage>& list) {
        return std::upper_bound(list.begin(), list.end(), acknowledged,
                                [](quint64 id, const PublicMessage& message) { return id < message.id; });
    };
    static const std::vector<PublicMessage> kNone;
    const auto historyFound = m_history.constFind(pspid);
    const std::vector<PublicMessage>& history = historyFound == m_history.cend() ? kNone : *historyFound;
    const std::vector<PublicMessage>& own = user == m_users.cend() ? kNone : user->own;

    std::vector<PublicMessage> merged;
    std::merge(after(history), history.end(), after(own), own.end(), std::back_inserter(merged),
               [](const PublicMessage& a, const PublicMessage& b) { return a.id < b.id; });
    const auto first = merged.size() > size_t(qMax(most, 0)) ? merged.end() - qMax(most, 0) : merged.begin();
    return QList<PublicMessage>(first, merged.end());
}

PublicMessageStore::Marks PublicMessageStore::marks(quint64 uid, const QString& pspid) const
{
    Marks marks;
    const auto note = [&marks](const std::vector<PublicMessage>& list) {
        for (const PublicMessage& message : list) {
            quint64& last = message.ackKind == 0 ? marks.lastApplication : marks.lastUser;
            last = qMax(last, message.id);
        }
    };
    if (const auto history = m_history.constFind(pspid); history != m_history.cend())
        note(*history);
    const auto user = m_users.constFind(keyOf(uid, pspid));
    if (user != m_users.cend()) {
        note(user->own);
        marks.ackedApplication = user->ackedApplication;
        marks.ackedUser = user->ackedUser;
    }
    return marks;
}

void PublicMessageStore::acknowledge(quint64 uid, const QString& pspid, quint8 ackKind, quint64 id)
{
    UserAccount& user = m_users[keyOf(uid, pspid)];
    quint64& acked = ackKind == 0 ? user.ackedApplication : user.ackedUser;
    acked = qMax(acked, id);
    // The user's own messages up to the mark are gone for good; the history stays for others.
    const quint64 mark = user.acknowledged();
    std::erase_if(user.own, [mark](const PublicMessage& message) { return message.id <= mark; });
}

} // namespace devserver::im::detail
