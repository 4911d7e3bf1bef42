#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/LotteryModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonObject>

#include <functional>

namespace devserver::detail {

// The lottery ("point" of the configuration's "VERSION", and three routes of the main host),
// with the session "Cookie" (else 401); refusals non-2xx {"msg"}; times in seconds:
// - GET api/jackpot/list: {"turnid", "total": the categories, "section", "categories"}.
// - POST api/lottery {"turnid", "itemtype": a ticket type 10000 to 19999, else 400}: spends one
//   ticket of that type (none held 403; an old turn 409) and lands on a category: {"id",
//   "prize_id", "cate_id", "rank", "prize_name", "flag"}; a win (flag 1, 2 points added, 3) is
//   logged and told by 9122/"9180" type 2 naming the winner ("uid"); "谢谢参与" (flag 0, "id" 0)
//   is not.
// - GET api/log/user (uid, start, size, time: days back, for another user's): {"total",
//   "prize"}; api/log/marquee: the latest 12; api/log/rank (rank, start, size): a grade's.
// - GET api/log/list and api/prize/list: objects keyed by grade, in grade order, each {"rank",
//   "total", "prize"} (the winners with "alltotal").
// - POST api/log/del?id: the asker's own record (another's 403, unknown 404).
// - GET api/mission/count (itemtype): {"itemtype", "count": the tickets held}.
// - GET api/jackpot/img (cid, size), api/prize/img and the main host's lottery/img (pid, size),
//   no session: a drawn PNG; unknown 404.
// - POST lottery/verify {"id": a prize id as text, "username"?, "tel"?}: {"code": 200} for the
//   asker's won prize waiting to be sent and not yet claimed, else {"code": 404}.
// - GET lottery/list: {"prize": the listed prizes}.
//
// Not thread-safe: it lives on the backend's state queue.
class LotteryService {
public:
    static constexpr quint32 kLotteryApp = 9122;
    static inline const QString kLotteryCode = QStringLiteral("9180");

    // Adds experience to the user's points (a kPoints prize).
    using PointsGrant = std::function<void(quint64 uid, qint64 exp)>;

    LotteryService(LotteryModel& model, ItemsModel& items, AppMessenger& messenger, const ServerClock& clock)
        : m_model(model), m_items(items), m_messenger(messenger), m_clock(clock)
    {
    }

    void addRoutes(ServiceRouter& router);
    void setPointsGrant(PointsGrant grant) { m_grant = std::move(grant); }
    qint64& latencyMs() { return m_latencyMs; }

    // Tells the user of tickets the system put into the backpack: 9122/"9180" type 1.
    void ticketsGranted(quint64 uid, qint64 count);

private:
    loopback_http::HttpResponse jackpot() const;
    loopback_http::HttpResponse draw(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse userLog(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse rankLog(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse gradeLists() const;
    loopback_http::HttpResponse prizeLists() const;
    loopback_http::HttpResponse removeLog(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse ticketCount(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse image(const loopback_http::HttpRequest& request, const QString& idName, bool category) const;
    loopback_http::HttpResponse verify(const loopback_http::HttpRequest& request, const Session& session);

    QJsonObject prizeJson(const LotteryPrize& prize) const;
    void send(quint64 uid, const QJsonObject& body);

    LotteryModel& m_model;        // not owned, outlives this
    ItemsModel& m_items;          // not owned
    AppMessenger& m_messenger;    // not owned
    const ServerClock& m_clock;   // not owned
    PointsGrant m_grant;
    qint64 m_latencyMs = 0;
};

} // namespace devserver::detail
