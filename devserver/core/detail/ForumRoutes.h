#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// How every forum service adds its routes: under "/mg/api/aid/", with the forum's identity
// header fields instead of a cookie, and in a route group whose fixed latency the controls
// set. Before each request the pending teams whose approval delay has passed are approved.
class ForumRoutes {
public:
    static inline const QString kBase = QStringLiteral("/mg/api/aid/");
    // The route groups, as the latency control names them.
    static inline const QStringList kGroups{QStringLiteral("boxes"),        QStringLiteral("posts"),
                                            QStringLiteral("lists"),        QStringLiteral("feeds"),
                                            QStringLiteral("search"),       QStringLiteral("interactions"),
                                            QStringLiteral("teams")};

    // The most answers a record embeds ("replys/N").
    static constexpr quint64 kMostEmbedded = 20;

    ForumRoutes(ServiceRouter& router, SessionStore& sessions, ForumModel& model)
        : m_router(router), m_sessions(sessions), m_model(model)
    {
    }

    // "/mg/api/aid/<name>" exactly.
    void add(QByteArray method, const QString& name, const QString& group, ServiceRouter::SessionHandler handler);
    // "/mg/api/aid/<name>/..." with values in the path; the handler reads them after prefix(name).
    void addPrefix(QByteArray method, const QString& name, const QString& group, ServiceRouter::SessionHandler handler);
    static QString path(const QString& name) { return kBase + name; }
    static QString prefix(const QString& name) { return kBase + name + QLatin1Char('/'); }

private:
    ServiceRouter::SessionHandler wrap(const QString& group, ServiceRouter::SessionHandler handler);
    ServiceRouter::IdentityCheck identity();

    ServiceRouter& m_router;
    SessionStore& m_sessions;
    ForumModel& m_model;
};

} // namespace devserver::detail
