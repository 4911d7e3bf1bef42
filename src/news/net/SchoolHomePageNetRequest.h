#pragma once

#include "news/model/SchoolHomePageInfo.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <functional>
#include <memory>

// The unit's menu on the platform's portal ("https://<portal>/api/unit_menus"), asked with the
// current user's session cookie; certificates are verified. One shared manager. Main thread
// for the requests; any thread for instance().
class SchoolHomePageNetRequest : public BaseHTTPRequestOperationManager {
public:
    using SuccessBlock = std::function<void(const SchoolHomePageInfoList& list)>;
    using FailureBlock = std::function<void(const platform::Error& error)>;

    // The shared manager, made on first use: the configured "portal" host with "/api/" below
    // it ("https://" in front of a bare host) and the configured time-out.
    static std::shared_ptr<SchoolHomePageNetRequest> instance();
    // Drops the shared manager so that the next instance() makes a new one.
    void destoryNetManager();

    // The menu ("unit_menus", with "?time=" when the time is above 0). An unreadable reply fails
    // with the reading error (code 2); a failed request with its error, as a business error
    // where the reply carries one. A cancelled request calls neither block. Blocks run on the
    // main queue and may be empty.
    static HTTPRequestOperation::Ptr netReqSchoolHomePageUrl(quint64 time, SuccessBlock success, FailureBlock failure);

    // The base address for a configured portal host.
    static QUrl baseURLForPortal(const QString& portal);

    explicit SchoolHomePageNetRequest(const QUrl& baseURL);
};
