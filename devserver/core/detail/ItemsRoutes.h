#pragma once

#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// How the item and flower services add their routes: the asker named by the query's "sid" and
// "cuid" with the "CLOUDID" header (ClientIdentity::itemsQuery), answering after the route
// group's latency (0: at once).
class ItemsRoutes {
public:
    ItemsRoutes(ServiceRouter& router, SessionStore& sessions, const qint64& latencyMs)
        : m_router(router), m_sessions(sessions), m_latencyMs(latencyMs)
    {
    }

    void add(QByteArray method, QString path, ServiceRouter::SessionHandler handler);
    // Links handed out whole (voices, icons): they need no asker.
    void addOpen(QByteArray method, QString path, ServiceRouter::Handler handler);

private:
    ServiceRouter& m_router;   // not owned, outlives this
    SessionStore& m_sessions;  // not owned
    const qint64& m_latencyMs; // not owned
};

} // namespace devserver::detail
