#pragma once

#include "devserver/core/detail/BirthdayService.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The birthday controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/birthdays {"latencyMs"}: the route group's latency.
// - POST /control/birthdays/wish {"uid", "tuid"}: that user wishes "tuid" a happy birthday, as
//   the route does; answers the route's reply (its own refusals keep their "code").
class BirthdayControlService {
public:
    BirthdayControlService(const Directory& directory, BirthdayService& birthdays) : m_directory(directory), m_birthdays(birthdays) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse wish(const loopback_http::HttpRequest& request);

    const Directory& m_directory;  // not owned, outlives this
    BirthdayService& m_birthdays;  // not owned
};

} // namespace devserver::detail
