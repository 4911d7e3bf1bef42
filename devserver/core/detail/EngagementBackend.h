#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FlowerRankingService.h"
#include "devserver/core/detail/FlowersControlService.h"
#include "devserver/core/detail/FlowersModel.h"
#include "devserver/core/detail/FlowersService.h"
#include "devserver/core/detail/ItemsControlService.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsService.h"
#include "devserver/core/detail/ItemsWire.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// The engagement services over the directory's users: items and gifts, flowers and their
// rankings, on the server's own
// day (ServerClock), with their controls. Their application messages go through the
// messenger.
//
// Not thread-safe: it lives on the backend's state queue.
class EngagementBackend {
public:
    struct Settings {
        // The benchmarks' sizes (500 item types, 2,000 gifts to one user) in place of the demo.
        bool benchmarkSeed = false;
    };

    EngagementBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger, Settings settings);

    void seed();
    void setBaseUrl(const QString& baseUrl) { m_itemsWire.setBaseUrl(baseUrl); }
    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);

private:
    ServerClock m_clock;
    qint64 m_itemsLatencyMs = 0;
    ItemsModel m_items;
    ItemsWire m_itemsWire;
    ItemsService m_itemsRest;
    ItemsControlService m_itemsControl;
    FlowersModel m_flowers;
    FlowersService m_flowersRest;
    FlowerRankingService m_rankings;
    FlowersControlService m_flowersControl;
    SessionStore& m_sessions;  // not owned, outlives this
    AppMessenger& m_messenger; // not owned
    bool m_benchmarkSeed = false;
};

} // namespace devserver::detail
