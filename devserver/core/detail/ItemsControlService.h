#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ItemsService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The item service's test controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/items {"latencyMs"?, "sumAsText"?}: the route group's latency and the
//   switch that sends "item_sum" as a text.
// - POST /control/items/give {"uid", then a give's body}: another user gives, as the route does.
// - POST /control/items/grant {"uid", "itemtype", "amount", "hours"?: until it expires}: the
//   system puts items into a backpack, told by 1064/"4515".
// - POST /control/clock {"offsetSeconds"}: the server's day, as an offset from the shared
//   clock; answers it with the server's "now" in seconds.
class ItemsControlService {
public:
    ItemsControlService(const Directory& directory, const ItemsModel& model, ItemsService& items, ServerClock& clock,
                        qint64& latencyMs)
        : m_directory(directory), m_model(model), m_items(items), m_clock(clock), m_latencyMs(latencyMs)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse give(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse grant(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse setClock(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    const ItemsModel& m_model;    // not owned
    ItemsService& m_items;        // not owned
    ServerClock& m_clock;         // not owned
    qint64& m_latencyMs;          // not owned
};

} // namespace devserver::detail
