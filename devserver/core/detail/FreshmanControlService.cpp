#include "devserver/core/detail/FreshmanControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

int welcomeOutcomeStatus(WelcomeModel::Outcome outcome)
{
    switch (outcome) {
    case WelcomeModel::Outcome::Done:
        return 200;
    case WelcomeModel::Outcome::Twice:
        return 409;
    case WelcomeModel::Outcome::NoTutor:
    case WelcomeModel::Outcome::NoRequest:
        return 404;
    case WelcomeModel::Outcome::NotIntake:
    case WelcomeModel::Outcome::NotStudent:
        return 403;
    }
    return 500;
}

} // namespace

void FreshmanControlService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/control/registration"), [this](const HttpRequest&) {
        return jsonReply(QJsonObject{{QStringLiteral("smsCodes"), m_registration.smsCodes()},
                                     {QStringLiteral("appeals"), m_registration.appeals()},
                                     {QStringLiteral("signUps"), m_registration.signUps()}});
    });
    router.add("POST", QStringLiteral("/control/welcome"), [this](const HttpRequest& request) { return welcome(request); });
    router.add("POST", QStringLiteral("/control/welcome/apply"), [this](const HttpRequest& request) { return applyAs(request); });
}

HttpResponse FreshmanControlService::welcome(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    if (reader.has(QStringLiteral("enrolDate"))) {
        const QDate date = QDate::fromString(reader.text(QStringLiteral("enrolDate")), Qt::ISODate);
        if (!reader.ok())
            return errorReply(400, reader.problem());
        if (!date.isValid())
            return errorReply(400, QStringLiteral("enrolDate 应为 yyyy-MM-dd"));
        m_welcome.setEnrolDate(date);
    }
    return jsonReply(QJsonObject{{QStringLiteral("enrolDate"), m_welcome.enrolDate().toString(Qt::ISODate)}});
}

HttpResponse FreshmanControlService::applyAs(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QJsonArray juniors = reader.array(QStringLiteral("juniors"));
    const quint64 senior = reader.unsignedNumber(QStringLiteral("senior"));
    QList<quint64> uids;
    for (const auto& value : juniors) {
        const auto uid = JsonReader::toUnsigned(value);
        if (!uid)
            reader.fail(QStringLiteral("juniors 应为用户编号"));
        uids.append(uid.value_or(0));
    }
    if (!reader.ok())
        return errorReply(400, reader.problem());
    QJsonArray statuses;
    for (quint64 junior : uids)
        statuses.append(welcomeOutcomeStatus(m_welcomeRest.applyFor(junior, senior)));
    return jsonReply(QJsonObject{{QStringLiteral("statuses"), statuses}});
}

} // namespace devserver::detail
