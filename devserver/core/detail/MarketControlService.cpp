#include "devserver/core/detail/MarketControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/MarketSeed.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RouteLatency.h"

#include <QJsonArray>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

} // namespace

void MarketControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/market"), [this](const HttpRequest& request) { return setRouteLatency(request, m_market.latencyMs()); });
    router.add("POST", QStringLiteral("/control/market/deal"), [this](const HttpRequest& request) { return postDeal(request); });
}

HttpResponse MarketControlService::postDeal(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    QJsonObject deal = *body;
    if (!deal.contains(QStringLiteral("image"))) {
        MarketPhoto photo;
        photo.owner = uid;
        photo.look = uid;
        photo.width = MarketSeed::kPhotoWidth;
        photo.height = MarketSeed::kPhotoHeight;
        deal.insert(QStringLiteral("image"), QJsonArray{QJsonObject{{QStringLiteral("imgid"), qint64(m_model.addPhoto(std::move(photo)))}}});
    }
    HttpResponse answer = m_market.create(uid, deal);
    // The control's refusals are all 400; the route's own status is in the message.
    if (answer.status() >= 400)
        return errorReply(400, QStringLiteral("发布被拒绝（%1）").arg(answer.status()));
    return answer;
}

} // namespace devserver::detail
