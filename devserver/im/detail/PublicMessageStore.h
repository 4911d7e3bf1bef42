#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace devserver::im::detail {

// One message of a public-service account as it is kept: its id, time, acknowledgement kind
// (0 application, 1 user) and document.
struct PublicMessage {
    quint64 id = 0;
    quint32 time = 0;
    quint8 ackKind = 0;
    QByteArray document;
};

// The messages of the public-service accounts: each account's history, which every follower
// receives, and the messages to one user (menu answers, the controls' offline messages).
// A user's acknowledgement of an id, by either command, covers every message of the account
// up to it: the client acknowledges an account's newest message only and counts the older
// ones as seen. Ids come from one growing sequence, so each list stays sorted by them.
//
// Not thread-safe: it lives on the IM server's queue.
class PublicMessageStore {
public:
    // The newest ids of the user's messages of each kind and the ids last acknowledged by
    // each command, as the answer to start receiving (65141) carries them.
    struct Marks {
        quint64 lastApplication = 0;
        quint64 lastUser = 0;
        quint64 ackedApplication = 0;
        quint64 ackedUser = 0;
    };

    void addToHistory(const QString& pspid, PublicMessage message);
    void addForUser(quint64 uid, const QString& pspid, PublicMessage message);

    // The newest `most` messages the user has not acknowledged, oldest first.
    QList<PublicMessage> unacknowledged(quint64 uid, const QString& pspid, int most) const;
    Marks marks(quint64 uid, const QString& pspid) const;
    // The user acknowledged `id` with the command of `ackKind`.
    void acknowledge(quint64 uid, const QString& pspid, quint8 ackKind, quint64 id);

private:
    struct UserAccount {
        std::vector<PublicMessage> own;
        quint64 ackedApplication = 0;
        quint64 ackedUser = 0;
        quint64 acknowledged() const { return qMax(ackedApplication, ackedUser); }
    };
    static QString keyOf(quint64 uid, const QString& pspid);

    QHash<QString, std::vector<PublicMessage>> m_history;
    QHash<QString, UserAccount> m_users; // by "<uid>/<pspid>"
};

} // namespace devserver::im::detail
