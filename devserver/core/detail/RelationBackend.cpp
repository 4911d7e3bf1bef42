#include "devserver/core/detail/RelationBackend.h"

#include "devserver/core/detail/RelationSeed.h"

#include <QJsonDocument>

namespace devserver::detail {

namespace {

AppMessage newFanMessage(quint64 fan, FollowChange::Type type)
{
    const QJsonObject body{{QStringLiteral("fans_uid"), qint64(fan)},
                           {QStringLiteral("msg_desc"), type == FollowChange::Followed ? QStringLiteral("followed") : QStringLiteral("unfollowed")}};
    return AppMessage{AppMessage::kJson, 0,
                      AppMessageBody::json(45, QStringLiteral("5060"), QString::number(fan),
                                           QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))};
}

} // namespace

RelationBackend::RelationBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger)
    : m_directory(directory),
      m_messenger(messenger),
      m_relationService(directory, sessions, m_relations),
      m_secretLove(directory, m_relations),
      m_friendService(directory, m_friendGroups, m_relations),
      m_control(directory, m_relations, m_friendGroups, messenger, m_latencyMs)
{
    RelationSeed::seed(directory, m_relations, m_friendGroups);
    m_relations.setFollowHandler([this](quint64 fan, quint64 idol, FollowChange::Type type) {
        if (m_directory.findUid(idol))
            m_messenger.send(idol, newFanMessage(fan, type));
    });
}

void RelationBackend::addRoutes(ServiceRouter& router)
{
    RelationRoutes routes(router, m_latencyMs);
    m_relationService.addRoutes(routes);
    m_secretLove.addRoutes(routes);
    m_friendService.addRoutes(routes);
}

void RelationBackend::addControlRoutes(ServiceRouter& router)
{
    m_control.addRoutes(router);
}

void RelationBackend::sendSeedMessages()
{
    if (m_directory.findUid(RelationSeed::kStudent))
        m_messenger.send(RelationSeed::kStudent, RelationControlService::recommendationMessage(5));
}

} // namespace devserver::detail
