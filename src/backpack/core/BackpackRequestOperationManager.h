#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>

// The item service's one request manager (held by BackpackCache from login to logout): every
// request carries the product's cloud id in the header "CLOUDID" and times out after the
// configured networking time-out. Certificates are verified as everywhere.
class BackpackRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    explicit BackpackRequestOperationManager(const QUrl& baseURL);

    // The configured "main_url" of "ITEMS_API_URL", with "https://" in front of a text without
    // a scheme.
    static QUrl configuredBaseURL();

private:
    // "CLOUDID" from "cloud_id" of "PRODUCT_CONFIG"; no header without one.
    void setHttpHeaderField();
};
