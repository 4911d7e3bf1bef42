#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FlowersModel.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ItemsWire.h"
#include "devserver/core/detail/ServerClock.h"

#include <QJsonObject>

#include <functional>

namespace devserver::detail {

// The flower routes of the item service (its identity, refusals and units):
// - GET /flowerc/flowernotice: {"msg"}, the tip of the send-flower sheet.
// - GET /flowerc/userflowerinfo (fuid): {"flower": what fuid received in all, "flowerleft": the
//   asker's flowers, "message", "voiceurl": fuid's message for givers, "issend": the asker
//   gave fuid today}.
// - POST /flowerc/flowerinforecv {"tuid", "pos", "size", "order"?: 1, "total"?}: {"data":
//   [{"count", "fuid"}] per giver, newest first or by count, "flowertotal" only when "total"
//   was sent}; /flowerc/flowerinfosend {"pos", "size", "order"?}: the asker's, [{"count", "tuid"}].
// - POST /itemc/useitem with "sendflower": {"tuid"}: see send().
// - POST /itemc/setmessage {"mtype": 1 for givers or 2 thank-you, "message" or "voicedata"}:
//   {"message", "voiceurl"}; GET /itemc/getmessage (mtype, fuid): the same of fuid's; GET
//   /itemc/delmessage (mtype, dtype: 1 voice, 0 text): {"msg"}, 404 when no such message.
//
// Not thread-safe: it lives on the backend's state queue.
class FlowersService {
public:
    static constexpr int kDailyFlowerTask = 3;
    static inline const QString kFlowerCode = QStringLiteral("4513");

    FlowersService(const Directory& directory, FlowersModel& flowers, ItemsModel& items, const ItemsWire& wire,
                   AppMessenger& messenger, const ServerClock& clock)
        : m_directory(directory), m_flowers(flowers), m_items(items), m_wire(wire), m_messenger(messenger), m_clock(clock)
    {
    }

    void addRoutes(ItemsRoutes& routes);

    // A send of flowers by `giver` ({"itemid" or "itemtype", "amount", "sendflower": {"tuid"}}):
    // spends them from the giver's backpack (409 when short) and answers {"itemids": the
    // giver's flower entries left, "servertime", "sendflower": {"num": the receiver's total,
    // "data": [{"type", "msg"}, and {"msg"} when it completes the day's three]}}; the receiver
    // gets 1064/"4513" {"type": 2, "content", "uid"}. Oneself 400, an unknown user 404.
    loopback_http::HttpResponse send(quint64 giver, const QJsonObject& body);
    // Told after each send, for the day's flower task.
    void onFlowersSent(std::function<void(quint64 giver, qint64 amount)> sent) { m_sent = std::move(sent); }

private:
    loopback_http::HttpResponse info(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, const Session& session, bool received) const;
    loopback_http::HttpResponse setMessage(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse getMessage(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse deleteMessage(const loopback_http::HttpRequest& request, const Session& session);
    QJsonObject messageJson(const FlowerMessage* message) const;

    const Directory& m_directory; // not owned, outlives this
    FlowersModel& m_flowers;      // not owned
    ItemsModel& m_items;          // not owned
    const ItemsWire& m_wire;      // not owned
    AppMessenger& m_messenger;    // not owned
    const ServerClock& m_clock;   // not owned
    std::function<void(quint64, qint64)> m_sent;
};

} // namespace devserver::detail
