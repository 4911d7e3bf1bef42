#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

// The request manager of every organisation, department and class request, on the office
// platform's "portal" host, with the configured request time-out. Certificates are verified as
// everywhere (the stand-in backend's CA is trusted through the configuration).
class OrgRequestOperatioManager : public BaseHTTPRequestOperationManager {
public:
    explicit OrgRequestOperatioManager(const QUrl& baseURL);

    // The current version's host of the office platform by name ("portal", "main"), with
    // "https://" in front when it has no scheme.
    static QString currentVersionHost(const QString& name);
};
