#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// What the office platform's answer to a pass-account login says, read from its status and body
// alone: the request's completion reports and calls back from it.
struct AccountLoginReply {
    enum Verdict {
        Accepted,
        Unreadable,    // no reply object
        Refused,       // the reply names no accepted account
        OtherIdentity, // accepted, but as another identity than the one appointed
    };

    // An identity a login appoints to log straight into.
    struct Identity {
        std::uint64_t unitId = 0;
        std::uint64_t uid = 0;
    };

    Verdict verdict = Refused;
    // The text the login's block gets.
    QString message;
    // The result handed on: the login's own facts, the reply's status ("httpCode") and body
    // ("responseData", when there is one), what the reply adds and, unless accepted, the
    // "reason"; unused when unreadable.
    QVariantMap info;
    // A refusal that goes into the login-failure records.
    bool recordsFailure = false;

    // The cookie login's and the ticket login's answers; `facts` are the login's own entries of
    // the result. A ticket login is accepted only for the pass account `wemUid`.
    static AccountLoginReply ofCookieLogin(QVariantMap facts, const std::optional<Identity>& appointed, int status,
                                           const QByteArray& body);
    static AccountLoginReply ofTicketLogin(QVariantMap facts, const std::optional<Identity>& appointed,
                                           std::uint64_t wemUid, int status, const QByteArray& body);
};
