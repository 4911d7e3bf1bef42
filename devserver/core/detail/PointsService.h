#pragma once

#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The points service as far as the client asks it at every start, with a session: POST
// "/ajax/sign/gettodaystatus" answers {"code": 200, "msg": "", "status": 0}: nobody has signed
// in today, as the backend offers no signing in.
class PointsService {
public:
    static inline const QString kTodayStatusPath = QStringLiteral("/ajax/sign/gettodaystatus");

    void addRoutes(ServiceRouter& router);
};

} // namespace devserver::detail
