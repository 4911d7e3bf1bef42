#pragma once

#include "devserver/core/detail/LotteryModel.h"
#include "devserver/core/detail/LotteryService.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The lottery's test controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/lottery {"latencyMs"?, "next"?: the category the next draw lands on,
//   "newTurn"?: true starts a new turn}: answers {"turnid", "latencyMs"}.
class LotteryControlService {
public:
    LotteryControlService(LotteryModel& model, LotteryService& lottery) : m_model(model), m_lottery(lottery) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);

    LotteryModel& m_model;     // not owned, outlives this
    LotteryService& m_lottery; // not owned
};

} // namespace devserver::detail
