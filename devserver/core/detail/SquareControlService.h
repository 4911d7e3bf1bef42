#pragma once

#include "devserver/core/detail/CommunityLifeService.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SquareModel.h"

namespace devserver::detail {

// The square's test controls (plain HTTP on the control port):
//
// - POST /control/square {"campaign": bool, "campaignEmpty": bool, "refusalsAs200": bool,
//   "approvalDelayMs", "latencyMs"}, each optional: the switches; answers them all;
// - POST /control/square/decide {"id", "approve": bool, "info"}: decides a community request
//   now (409 {"msg", "code"} when there is none waiting).
//
// Not thread-safe: it lives on the backend's state queue.
class SquareControlService {
public:
    SquareControlService(SquareModel& model, CommunityLifeService& life) : m_model(model), m_life(life) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse decide(const loopback_http::HttpRequest& request);

    SquareModel& m_model;          // not owned, outlives this
    CommunityLifeService& m_life;  // not owned
};

} // namespace devserver::detail
