#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>

#include <memory>

// The one request manager of the welcome-new service: the configured "WELCOME_NEW_API_URL"
// host ("https://" put in front of a host without a scheme), the configured networking
// time-out, JSON bodies, certificates verified, at most 2 requests running at a time.
class WelcomeNewRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    WelcomeNewRequestOperationManager();

    // The shared manager, made on first use. Any thread.
    static std::shared_ptr<WelcomeNewRequestOperationManager> instance();
    // Drops the shared manager; the next instance() makes a new one. A request already running
    // holds the manager it was queued on and completes. Any thread.
    static void destoryNetManager();

    // The configured host as the base URL its paths go below.
    static QUrl welcomeNewBaseURL();
};
