#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MarketService.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The market's test controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/market {"latencyMs"}: the route group's latency.
// - POST /control/market/deal {"uid", then a create's body, "image" left out for a drawn
//   photo of that user's}: another user puts up a deal, as the route does; answers {"deal_id"}.
class MarketControlService {
public:
    MarketControlService(const Directory& directory, MarketModel& model, MarketService& market)
        : m_directory(directory), m_model(model), m_market(market)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse postDeal(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    MarketModel& m_model;         // not owned
    MarketService& m_market;      // not owned
};

} // namespace devserver::detail
