#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// What the office platform's answer to a job-number login says, read from its status and body
// alone: the request's completion reports and calls back from it.
struct JobNumberLoginReply {
    enum Verdict {
        Accepted,   // status 200 with a reply object
        Unreadable, // status 200 without one
        Refused,    // any other status
    };

    Verdict verdict = Refused;
    // The text the login's block gets: "" when accepted.
    QString message;
    // The result handed on: the login's own facts, the reply's status ("httpCode") and body
    // ("responseData") and what the reply adds; unused when unreadable.
    QVariantMap info;
    // A refusal that goes into the login-failure records (the platform's own refusals do not).
    bool recordsFailure = false;
    // A refused password login whose reply asks for a captcha at the next try.
    bool asksForCheckCode = false;

    // The password login's ("passport/login1") and the ticket login's ("passport/loginticket1")
    // answers; `facts` are the login's own entries of the result.
    static JobNumberLoginReply ofPasswordLogin(QVariantMap facts, int status, const QByteArray& body);
    static JobNumberLoginReply ofTicketLogin(QVariantMap facts, int status, const QByteArray& body);
};
