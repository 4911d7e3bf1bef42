#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

// The request manager of the login-failure reports: no base URL (each report names its server),
// JSON bodies, the configured time-out, certificates verified.
class LoginFailReporterHttpOperationMgr final : public BaseHTTPRequestOperationManager {
public:
    explicit LoginFailReporterHttpOperationMgr(double timeoutSeconds)
    {
        requestSerializer().setTimeoutInterval(timeoutSeconds);
        requestSerializer().setHTTPShouldHandleCookies(false);
    }
};
