#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ItemsWire.h"
#include "devserver/core/detail/ServerClock.h"

#include <QJsonObject>

namespace devserver::detail {

// The item service ("ITEMS_API_URL"), every time in microseconds, refusals non-2xx {"msg"}:
// - GET /itemc/itemtypelist (updateTime): {"data": the types changed after it}.
// - GET /itemc/getitembytype (type): {"item_sum"}, a number (a text by the control's switch).
// - GET /itemc/myitemlist (type: 1 every entry, else that item type; start, count up to 100):
//   {"data", "servertime"}; expired entries are gone.
// - GET /itemc/recvlist (start, count): {"data": received gifts, newest first}.
// - POST /itemc/useitem {"itemid" or "itemtype", "amount"}: {"servertime", "itemids": the
//   entries of that type left, "getitems": [{"itemtype", "count"}]}; a treasure box yields a
//   ticket and flowers, each told by 1064/"4515".
// - POST /itemc/give {"tuid", "itemid", "amount", "message"?, "voicedata"?: Base64 of AMR}:
//   {"url": the voice link or "", "itemid_num": what the entry still holds, "servertime"}; the
//   receiver is told by 1064/"1001". Refused: oneself 400, an unknown user 404, more than held
//   409, a `monopoly` type from an entry not white-listed 403.
// - GET /itemc/voice (key; the link ends "&f=<key>.amr"): the stored AMR bytes.
// - GET /itemc/icon (itemtype, size 1 to 4): a drawn PNG of 32 points times the size.
//
// Not thread-safe: it lives on the backend's state queue.
class ItemsService {
public:
    struct Switches {
        bool sumAsText = false;
    };

    ItemsService(const Directory& directory, ItemsModel& model, const ItemsWire& wire, AppMessenger& messenger,
                 const ServerClock& clock)
        : m_directory(directory), m_model(model), m_wire(wire), m_messenger(messenger), m_clock(clock)
    {
    }

    // Who answers a use that sends flowers ("sendflower" in the body): the flower service.
    using FlowerSender = std::function<loopback_http::HttpResponse(quint64 giver, const QJsonObject& body)>;

    void addRoutes(ItemsRoutes& routes);
    Switches& switches() { return m_switches; }
    void setFlowerSender(FlowerSender sender) { m_flowerSender = std::move(sender); }
    // Told when the system puts draw tickets (10000 to 19999) into a backpack: a grant or a
    // treasure box.
    void onTicketsGranted(std::function<void(quint64 uid, qint64 count)> granted) { m_ticketsGranted = std::move(granted); }

    // A give by `giver` of the body's items, as the route and the control ask it.
    loopback_http::HttpResponse give(quint64 giver, const QJsonObject& body);
    // Items the system puts into a backpack, told by 1064/"4515".
    void grant(BackpackEntry entry, const QString& why);

private:
    loopback_http::HttpResponse typeList(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse itemSum(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse myItems(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse receivedGifts(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse use(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse voice(const loopback_http::HttpRequest& request) const;
    static loopback_http::HttpResponse icon(const loopback_http::HttpRequest& request);
    void tellArrival(const BackpackEntry& entry, const QString& why);

    const Directory& m_directory; // not owned, outlives this
    ItemsModel& m_model;          // not owned
    const ItemsWire& m_wire;      // not owned
    AppMessenger& m_messenger;    // not owned
    const ServerClock& m_clock;   // not owned
    Switches m_switches;
    FlowerSender m_flowerSender;
    std::function<void(quint64, qint64)> m_ticketsGranted;
};

} // namespace devserver::detail
