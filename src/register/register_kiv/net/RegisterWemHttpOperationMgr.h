#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

// The registration requests to the unified account platform (security-mobile query, SMS code,
// mobile binding): JSON bodies, the configured time-out. Each request carries the current
// session's cookie itself, so no request goes out under a session set for an earlier one.
class RegisterWemHttpOperationMgr : public BaseHTTPRequestOperationManager {
public:
    explicit RegisterWemHttpOperationMgr(const QUrl& baseURL);
};
