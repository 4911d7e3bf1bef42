#include "login/kiv/LoginKivFailReport.h"

#include "login/kiv/JobNumberForms.h"
#include "login/report/YbLoginFailReport.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/network/URLErrors.h"

namespace {

using Kind = LoginKivFailReport::Kind;

QString prefixOf(Kind kind)
{
    switch (kind) {
    case Kind::AccountCookie:
        return QStringLiteral("AC_CL_");
    case Kind::AccountTicket:
        return QStringLiteral("AC_TL_");
    case Kind::JobNumberPassword:
        return QStringLiteral("JN_PL_");
    case Kind::JobNumberTicket:
        return QStringLiteral("JN_TL_");
    }
    return {};
}

bool isJobNumber(Kind kind)
{
    return kind == Kind::JobNumberPassword || kind == Kind::JobNumberTicket;
}

QString accountOf(Kind kind, const QString& account)
{
    return isJobNumber(kind) ? JobNumberForms::reportUserNameOfJobNumber(account) : account;
}

QString hostOrEmpty(const QString& host)
{
    return YbCommonFunc::stringIsNullOrEmpty(host) ? QStringLiteral("") : host;
}

// The job-number password login names a missing host with one blank in its plain-code records.
QString hostOrBlank(const QString& host)
{
    return YbCommonFunc::stringIsNullOrEmpty(host) ? QStringLiteral(" ") : host;
}

} // namespace

void LoginKivFailReport::addRespExcepRecord(Kind kind, const QString& account, const QString& host)
{
    YbLoginFailReport::addLoginFailRecordWithAccount(accountOf(kind, account), hostOrEmpty(host),
                                                     prefixOf(kind) + QStringLiteral("RA"),
                                                     QStringLiteral("response异常(无法解析)"));
}

void LoginKivFailReport::addHttpStatusRecord(Kind kind, const QString& account, const QString& host,
                                             const QString& statusText)
{
    YbLoginFailReport::addLoginFailRecordWithAccount(accountOf(kind, account), hostOrEmpty(host),
                                                     prefixOf(kind) + QStringLiteral("HC_") + statusText,
                                                     QStringLiteral(""));
}

void LoginKivFailReport::addRequestErrorRecord(Kind kind, const QString& account, const QString& host,
                                               const std::optional<platform::Error>& error)
{
    const QString reported = accountOf(kind, account);
    const QString plainCode = prefixOf(kind) + QStringLiteral("NC_") + QString::number(error ? error->code : 0);
    const bool jobNumberPassword = kind == Kind::JobNumberPassword;
    if (jobNumberPassword)
        YbLoginFailReport::addLoginFailRecordWithAccount(reported, hostOrBlank(host), plainCode, QStringLiteral(""));
    if (error && error->code == URLErrors::NotConnectedToInternet)
        return;
    if (error && !YbLoginFailReport::unknownfHttpOperationError(error->code)) {
        YbLoginFailReport::addLoginFailRecordWithAccount(
            reported, hostOrEmpty(host), prefixOf(kind) + QStringLiteral("HO_") + YbLoginFailReport::opCodeOfHttpOperationError(error->code),
            YbLoginFailReport::errorInfoOfHttpOperationError(error->code));
        return;
    }
    YbLoginFailReport::addLoginFailRecordWithAccount(reported, jobNumberPassword ? hostOrBlank(host) : hostOrEmpty(host),
                                                     plainCode, QStringLiteral(""));
}
