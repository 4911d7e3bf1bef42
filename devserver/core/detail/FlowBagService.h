#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/SquareModel.h"
#include "devserver/core/detail/SquareRoutes.h"

namespace devserver::detail {

// The carrier's data-bundle promotion ("WELCOME_NEW_API_URL"), beside the square's campaign
// check, without a session, while the square's campaign switch is on:
// - GET pwlqs/advact/judgeGotWOflowBag/{uid}/unitID/{unit}: {"count": 1 claimed, 0 not};
//   an unknown user 404 {"msg"}.
// - POST pwlqs/advact/applyWOflowBag {"uuid", "imei": 11 digits, "unitID"}: 200 {"code",
//   "msg"}: 200 claimed, 409 claimed before, 400 "imei" not 11 digits, 404 an unknown user,
//   403 the campaign closed (or not open in that unit). A body that is no such object 400
//   {"msg"}.
//
// Not thread-safe: it lives on the backend's state queue.
class FlowBagService {
public:
    static inline const QString kClaimedPrefix = QStringLiteral("/pwlqs/advact/judgeGotWOflowBag/");

    FlowBagService(const Directory& directory, SquareModel& model) : m_directory(directory), m_model(model) {}

    void addRoutes(SquareRoutes& routes);

private:
    loopback_http::HttpResponse claimed(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse apply(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    SquareModel& m_model;         // not owned
};

} // namespace devserver::detail
