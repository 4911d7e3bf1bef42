#pragma once

#include "login/kiv/LoginKivServices.h"

#include <QString>

#include <cstdint>

// The cookie login: the security centre's cookie exchanged at the office platform for a session.
// `kivUid` and `kivUnitId` together appoint an identity to log straight into.
struct YbKivAccountCookieLoginParam {
    QString strAccount = QStringLiteral("");
    QString strCookie = QStringLiteral("");
    std::int64_t appid = 0;
    std::uint64_t kivUid = 0;
    std::uint64_t kivUnitId = 0;

    bool loginRoleAppointed() const { return kivUid != 0 && kivUnitId != 0; }
};

// The ticket login of a remembered pass account; the reply must name `wemUid`.
struct YbKivAccountTicketLoginParam {
    QString strAccount = QStringLiteral("");
    QString strTicket = QStringLiteral("");
    QString strBlowFish = QStringLiteral("");
    std::uint64_t wemUid = 0;
    std::uint64_t kivUid = 0;
    std::uint64_t kivUnitId = 0;

    bool loginRoleAppointed() const { return kivUid != 0 && kivUnitId != 0; }
};

// The pass-account logins at the office platform (on the passport host when one is
// configured, else on the main host). Main thread; blocks run there; each returns the running
// operation (a cancelled login calls nothing back).
class LoginKivAccountLogin {
public:
    static HTTPRequestOperation::Ptr loginWithAccountCookie(const YbKivAccountCookieLoginParam& param,
                                                            LoginKivServices::OperationBlock block);
    static HTTPRequestOperation::Ptr loginWithAccountTicket(const YbKivAccountTicketLoginParam& param,
                                                            LoginKivServices::OperationBlock block);

    static bool ticketInvalidForAccountTicketLoginHttpCode(int status) { return status == 403; }
};
