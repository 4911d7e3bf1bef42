#include "devserver/core/detail/MicroblogBackend.h"

#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/MicroblogSeed.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver::detail {

MicroblogBackend::MicroblogBackend(const Directory& directory, SessionStore& sessions, const RelationModel& relations,
                                   MicroblogPictureService::KeepPicture keepPicture, Settings settings)
    : m_wire(directory, m_model),
      m_basePath(settings.basePath),
      m_sessions(sessions),
      m_topics(directory, relations, m_model, m_wire),
      m_replies(m_model, m_wire),
      m_box(directory, m_model, m_wire),
      m_pictures(m_model, keepPicture),
      m_home(directory, sessions, relations, m_model, m_wire),
      m_control(directory, m_model, m_home, m_latencyMs),
      m_directory(directory),
      m_relations(relations),
      m_keepPicture(std::move(keepPicture)),
      m_benchmarkSeed(settings.benchmarkSeed)
{
}

void MicroblogBackend::seed()
{
    if (m_benchmarkSeed)
        MicroblogSeed::seedBenchmark(m_directory, m_relations, m_model, m_keepPicture, microblogNow());
    else
        MicroblogSeed::seed(m_directory, m_relations, m_model, m_keepPicture, microblogNow());
}

void MicroblogBackend::addRoutes(ServiceRouter& router)
{
    MicroblogRoutes routes(router, m_sessions, m_latencyMs);
    m_topics.addRoutes(routes);
    m_replies.addRoutes(routes);
    m_box.addRoutes(routes);
    m_pictures.addRoutes(routes);
    m_home.addRoutes(routes);
}

void MicroblogBackend::addControlRoutes(ServiceRouter& router)
{
    m_control.addRoutes(router);
    // The reports taken, so a test sees what reached the service.
    router.add("GET", QStringLiteral("/control/microblog/reports"), [this](const loopback_http::HttpRequest&) {
        QJsonArray reports;
        for (const MicroblogBoxService::Report& report : m_box.reports())
            reports.append(QJsonObject{{QStringLiteral("reporter"), qint64(report.reporter)},
                                       {QStringLiteral("type"), report.type},
                                       {QStringLiteral("id"), qint64(report.id)},
                                       {QStringLiteral("reason"), report.reason},
                                       {QStringLiteral("content"), report.content}});
        return jsonReply(QJsonObject{{QStringLiteral("reports"), reports}});
    });
}

} // namespace devserver::detail
