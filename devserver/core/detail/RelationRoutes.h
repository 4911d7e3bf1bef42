#pragma once

#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// Adds the relation services' endpoints to the router, each answering after the relations'
// fixed latency (set by the relation controls; 0: at once).
class RelationRoutes {
public:
    RelationRoutes(ServiceRouter& router, const qint64& latencyMs) : m_router(router), m_latencyMs(latencyMs) {}

    void addWithSession(QByteArray method, QString path, ServiceRouter::SessionHandler handler);
    void addWithIdentity(QByteArray method, QString path, ServiceRouter::IdentityCheck check, ServiceRouter::SessionHandler handler);
    void addPrefixWithIdentity(QByteArray method, QString prefix, ServiceRouter::IdentityCheck check,
                               ServiceRouter::SessionHandler handler);

private:
    ServiceRouter::SessionHandler delayed(ServiceRouter::SessionHandler handler) const;

    ServiceRouter& m_router;   // not owned, outlives this
    const qint64& m_latencyMs; // not owned
};

} // namespace devserver::detail
