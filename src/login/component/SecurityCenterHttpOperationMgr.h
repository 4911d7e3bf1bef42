#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

// The request manager of the security-centre exchanges: no base URL (every request carries the
// configured full URL), the configured time-out, certificates verified. Its replies are binary
// packets, so it takes every reply as it comes (any status, any content type, bytes unparsed):
// the exchanges judge them, and a reply never reaches the failure log, which would otherwise
// hold the session's encrypted key.
class SecurityCenterHttpOperationMgr final : public BaseHTTPRequestOperationManager {
public:
    explicit SecurityCenterHttpOperationMgr(double timeoutSeconds);
};
