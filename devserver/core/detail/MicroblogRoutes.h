#pragma once

#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// How the microblog services add their routes: with the microblog host's identity header
// fields (ClientIdentity::relationHeaders: 403 for another key or secret, 401 without a live
// "WEM-SID"), answering after the microblog's fixed latency (0: at once).
class MicroblogRoutes {
public:
    MicroblogRoutes(ServiceRouter& router, SessionStore& sessions, const qint64& latencyMs)
        : m_router(router), m_sessions(sessions), m_latencyMs(latencyMs)
    {
    }

    void add(QByteArray method, QString path, ServiceRouter::SessionHandler handler);
    // Paths that carry their values after the prefix.
    void addPrefix(QByteArray method, QString prefix, ServiceRouter::SessionHandler handler);
    // Routes that check who asks by themselves (the form sign-in).
    void addOpen(QByteArray method, QString path, ServiceRouter::Handler handler);

private:
    ServiceRouter& m_router;   // not owned, outlives this
    SessionStore& m_sessions;  // not owned
    const qint64& m_latencyMs; // not owned
};

} // namespace devserver::detail
