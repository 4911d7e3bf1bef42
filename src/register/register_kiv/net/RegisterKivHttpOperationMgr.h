#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

// The registration requests to the office platform's passport host (identity check, appeal,
// new account, binding of an existing account): JSON bodies, the configured time-out.
class RegisterKivHttpOperationMgr : public BaseHTTPRequestOperationManager {
public:
    explicit RegisterKivHttpOperationMgr(const QUrl& baseURL);
};
