#pragma once

#include "platform/Error.h"

#include <QString>

#include <optional>

// The login-failure records of the office-platform logins. Each login kind has its op codes
// ("AC_CL_", "AC_TL_", "JN_PL_", "JN_TL_" followed by "RA", "HC_<status>", "HO_<error name>" or
// "NC_<error code>") and three kinds of failure: an unusable reply, a failing status, and a
// request error (none for -1009, not connected). Job-number accounts are recorded in their
// reported form ("<number>@<unit code>"). Any thread.
class LoginKivFailReport {
public:
    enum class Kind { AccountCookie, AccountTicket, JobNumberPassword, JobNumberTicket };

    // The reply was not a JSON object.
    static void addRespExcepRecord(Kind kind, const QString& account, const QString& host);
    // The reply was parsed but refused; the status as decimal text.
    static void addHttpStatusRecord(Kind kind, const QString& account, const QString& host, const QString& statusText);
    // The request got no reply. The job-number password login also records every such failure
    // under its plain code first, -1009 included.
    static void addRequestErrorRecord(Kind kind, const QString& account, const QString& host,
                                      const std::optional<platform::Error>& error);

    // The named operations of each kind.
    static void addAccountPwdLoginFailRecordForRespExcepWithAccount(const QString& account, const QString& host)
    {
        addRespExcepRecord(Kind::AccountCookie, account, host);
    }
    static void addAccountPwdLoginFailRecordWithAccount(const QString& account, const QString& host,
                                                        const QString& httpStatusCode)
    {
        addHttpStatusRecord(Kind::AccountCookie, account, host, httpStatusCode);
    }
    static void addAccountPwdLoginFailRecordWithAccount(const QString& account, const QString& host,
                                                        const std::optional<platform::Error>& error)
    {
        addRequestErrorRecord(Kind::AccountCookie, account, host, error);
    }
    static void addAccountTicLoginFailRecordForRespExcepWithAccount(const QString& account, const QString& host)
    {
        addRespExcepRecord(Kind::AccountTicket, account, host);
    }
    static void addAccountTicLoginFailRecordWithAccount(const QString& account, const QString& host,
                                                        const QString& httpStatusCode)
    {
        addHttpStatusRecord(Kind::AccountTicket, account, host, httpStatusCode);
    }
    static void addAccountTicLoginFailRecordWithAccount(const QString& account, const QString& host,
                                                        const std::optional<platform::Error>& error)
    {
        addRequestErrorRecord(Kind::AccountTicket, account, host, error);
    }
    static void addJobNumPwdLoginFailRecordForRespExcepWithAccount(const QString& jobNumber, const QString& host)
    {
        addRespExcepRecord(Kind::JobNumberPassword, jobNumber, host);
    }
    static void addJobNumPwdLoginFailRecordWithAccount(const QString& jobNumber, const QString& host,
                                                       const QString& httpStatusCode)
    {
        addHttpStatusRecord(Kind::JobNumberPassword, jobNumber, host, httpStatusCode);
    }
    static void addJobNumPwdLoginFailRecordWithAccount(const QString& jobNumber, const QString& host,
                                                       const std::optional<platform::Error>& error)
    {
        addRequestErrorRecord(Kind::JobNumberPassword, jobNumber, host, error);
    }
    static void addJobNumTicLoginFailRecordForRespExcepWithAccount(const QString& jobNumber, const QString& host)
    {
        addRespExcepRecord(Kind::JobNumberTicket, jobNumber, host);
    }
    static void addJobNumTicLoginFailRecordWithAccount(const QString& jobNumber, const QString& host,
                                                       const QString& httpStatusCode)
    {
        addHttpStatusRecord(Kind::JobNumberTicket, jobNumber, host, httpStatusCode);
    }
    static void addJobNumTicLoginFailRecordWithAccount(const QString& jobNumber, const QString& host,
                                                       const std::optional<platform::Error>& error)
    {
        addRequestErrorRecord(Kind::JobNumberTicket, jobNumber, host, error);
    }
};
