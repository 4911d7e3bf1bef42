#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>

// The guide's request manager: the office platform's "portal" host of the current version, the
// configured networking time-out, certificates verified.
class GuidingNetRequestManager : public BaseHTTPRequestOperationManager {
public:
    GuidingNetRequestManager();

    // The "portal" host, "https://" put in front of a host without a scheme.
    static QUrl hostUrlString();
    // The "main" host, which takes the friend application; "https://" likewise.
    static QUrl addFriendHostUrl();
};
