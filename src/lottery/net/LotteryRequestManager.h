#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariantMap>

// The lottery service's request manager, on the lottery host. Its time-out is "timeout" of
// "NETWORKING_CONFIG"; certificates are verified; the rest (JSON bodies, query strings for
// GET, no automatic cookies, 2 requests at a time) is the base's. Thread-safe once made.
class LotteryRequestManager : public BaseHTTPRequestOperationManager {
public:
    LotteryRequestManager();

    // The lottery host: worked out from the configuration on the first call and kept for the
    // process, through logouts and new logins. Any thread.
    static QString hostUrlString();
    // How the host is worked out from the office platform's section ("KIV_API_URL"): "point"
    // of "COMPATIBLE_VERSION", else (absent or empty) "point" of "VERSION", with "https://" in
    // front when it starts with neither "http://" nor "https://".
    static QString hostFromConfiguration(const QVariantMap& kivApiAttributes);
    // "main" of the section's "VERSION", read afresh at each call and used as it stands.
    static QString mainHost();
};
