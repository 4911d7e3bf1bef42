#include "devserver/core/detail/PointsService.h"

#include "devserver/core/detail/Replies.h"

#include <QJsonObject>

namespace devserver::detail {

void PointsService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", kTodayStatusPath, [](const loopback_http::HttpRequest&, Session&) {
        return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QString()}, {QStringLiteral("status"), 0}});
    });
}

} // namespace devserver::detail
