#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ReleaseService.h"
#include "devserver/core/detail/ReportService.h"
#include "devserver/core/detail/SecurityCentreService.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"
#include "devserver/core/detail/TrafficControls.h"

#include <functional>

namespace devserver::detail {

// The test controls, on their own loopback port over plain HTTP (devserver/README.md lists
// the endpoints and their JSON): request counts, scripted and held replies, the security centre's next
// return codes and its captcha switch, the captcha texts, the release reply, forced session
// expiry, per-user switches and the failure reports received. Bad requests answer 400
// {"msg"} like the services.
class ControlService {
public:
    struct Parts {
        Directory& directory;
        SessionStore& sessions;
        TrafficControls& traffic;
        SecurityCentreService& securityCentre;
        ReleaseService& release;
        const ReportService& reports;
        // The endpoints of every site, for GET /control/endpoints.
        std::function<QJsonObject()> describeEndpoints;
    };

    explicit ControlService(Parts parts) : m_parts(std::move(parts)) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse script(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse hold(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse securityCentre(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse captchas() const;
    loopback_http::HttpResponse release(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse expireSessions(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse userSwitches(const loopback_http::HttpRequest& request);

    Parts m_parts; // every part not owned, outlives this
};

} // namespace devserver::detail
