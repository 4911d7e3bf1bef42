#pragma once

#include "login/kiv/LoginKivServices.h"

#include <QString>

// The parameters of a job-number password login. `strBlowFish` is the cipher key the client
// pairs with the ticket the server issues; `strCookie` the cookie of the last captcha reply.
struct YbKivJobNumberNormalLoginParam {
    QString strJobNumber = QStringLiteral("");
    QString strPassword = QStringLiteral("");
    QString strImgCode = QStringLiteral("");
    QString strBlowFish = QStringLiteral("");
    QString strCookie = QStringLiteral("");
};

// The parameters of a job-number ticket login; the job number only names the login in the
// result and the failure records.
struct YbKivJobNumberTicketLoginParam {
    QString strTicket = QStringLiteral("");
    QString strBlowFish = QStringLiteral("");
    QString strJobNumber = QStringLiteral("");
};

// Staff and students signing in with their job (or student) number directly at the office
// platform's main host: by password, by remembered ticket, and the captcha the platform may ask
// for. Replies are classified by HTTP status; failures leave login-failure records. Called on
// the main thread; the blocks run there. Each returns the running operation, which the caller
// keeps to cancel it (a cancelled login calls nothing back and records nothing).
class LoginKivJobNumberLogin {
public:
    static HTTPRequestOperation::Ptr loginWithJobNumberNormal(const YbKivJobNumberNormalLoginParam& param,
                                                              LoginKivServices::OperationBlock block);
    static HTTPRequestOperation::Ptr loginWithJobNumberTicket(const YbKivJobNumberTicketLoginParam& param,
                                                              LoginKivServices::OperationBlock block);
    // The result on success: "imgcode" (the image bytes) and "cookie" (the reply's Set-Cookie or "").
    static HTTPRequestOperation::Ptr requestLoginCheckCodeWithOperationBlock(LoginKivServices::OperationBlock block);

    // The statuses with which callers tell refused credentials and a void ticket.
    static bool ticketInvalidForJobNumberTicketLoginHttpCode(int status) { return status == 409; }
    static bool authInvalidForJobNumberTicketLoginHttpCode(int status) { return status == 403; }
    static bool authInvalidForJobNumberNormalLoginHttpCode(int status) { return status == 403; }
};
