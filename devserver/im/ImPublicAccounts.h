#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace devserver::im {

// What the IM server needs to know of the public-service accounts the rest of the backend
// keeps: who follows which account, the follows and unfollows made over the IM link, and the
// answers the accounts give to their menu entries. Statuses are the IM answers' own: 200, 403
// (not allowed: no follower, a compulsory account, a deregistered one), 404 (no such account).
//
// The IM server calls it on its own queue. As with ImAccounts, an implementation whose data
// lives on another queue may wait for that queue, but nothing there may wait for the IM
// server's.
class ImPublicAccounts {
public:
    virtual ~ImPublicAccounts() = default;

    // May the user log in to the account (65139): 200 for a follower, 403 for anyone else.
    virtual quint16 loginStatus(quint64 uid, const QString& pspid) const = 0;
    // Follows the account (65137); 200 also when the user followed it already.
    virtual quint16 subscribe(quint64 uid, const QString& pspid) = 0;
    // Unfollows the account (65138); 200 also when the user did not follow it.
    virtual quint16 unsubscribe(quint64 uid, const QString& pspid) = 0;
    // The message document the account answers a menu entry's event key with; nothing for a
    // key it has no answer for.
    virtual std::optional<QByteArray> menuEventAnswer(const QString& pspid, const QString& eventKey) const = 0;
};

// A message of a public-service account as the IM server keeps and pushes it.
struct ImPublicMessage {
    // How the client acknowledges it: 0 an application message (pushed as 65393, acknowledged
    // by 65143), 1 a user message (65394, acknowledged by 65144).
    static constexpr quint8 kApplication = 0;
    static constexpr quint8 kUser = 1;

    QString pspid;
    quint8 ackKind = kApplication;
    // One user, or 0: every follower. A message to every follower stays in the account's
    // history, which each follower receives until acknowledging it.
    quint64 recipient = 0;
    // Seconds since 1970; 0: now.
    quint32 time = 0;
    // The message document (<msg><time/><type/><body/></msg>).
    QByteArray document;
};

} // namespace devserver::im
