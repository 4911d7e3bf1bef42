#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>

#include <memory>

// The data-bundle promotion's request manager: the configured "WELCOME_NEW_API_URL"
// "main_url" ("https://" put in front of a host without a scheme), the configured networking
// time-out, "Content-Type: application/json" on every request, no cookie, certificates
// verified.
class UnicomFlowBagServiceManager : public BaseHTTPRequestOperationManager {
public:
    UnicomFlowBagServiceManager();

    // The shared manager, made on first use under a lock. Any thread.
    static std::shared_ptr<UnicomFlowBagServiceManager> instance();
    // Drops the shared manager; the next instance() reads the configuration again. A request
    // already running holds the manager it was queued on and completes. Any thread.
    static void destoryNetManager();

    // The configured host as the base URL its paths go below.
    static QUrl promotionBaseURL();
};
