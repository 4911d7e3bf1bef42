#include "devserver/core/detail/WelcomeService.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kWelcomeBase = QStringLiteral("/pwlqs/");
constexpr quint64 kLargestWelcomePage = 100;

HttpResponse welcomeReply(WelcomeModel::Outcome outcome)
{
    switch (outcome) {
    case WelcomeModel::Outcome::Twice:
        return errorReply(409, QStringLiteral("已经提交过了"));
    case WelcomeModel::Outcome::NoTutor:
        return errorReply(404, QStringLiteral("该学长没有报名辅导新生"));
    case WelcomeModel::Outcome::NotIntake:
        return errorReply(403, QStringLiteral("只有本届新生可以申请辅导，新生不能报名学长"));
    case WelcomeModel::Outcome::NoRequest:
        return errorReply(404, QStringLiteral("没有这条申请"));
    case WelcomeModel::Outcome::NotStudent:
        return errorReply(403, QStringLiteral("只有学生可以报名"));
    case WelcomeModel::Outcome::Done:
        break;
    }
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("成功")}});
}

// The numbers of a path's rest by its pattern; nothing when it does not match.
std::optional<QList<quint64>> welcomePathNumbers(const QString& rest, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(rest);
    if (!match.hasMatch())
        return std::nullopt;
    QList<quint64> numbers;
    for (int i = 1; i <= pattern.captureCount(); ++i) {
        bool ok = false;
        numbers.append(match.captured(i).toULongLong(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

} // namespace

namespace {

// "林小雨 申请你做她的学长": the junior's pronoun by her or his sex ("TA" when not given), the
// tutor's title by the tutor's ("学姐" for a woman).
QString applicationSentence(const Person& junior, const Person* tutor)
{
    const QString pronoun = junior.gender == 1 ? QStringLiteral("他")
        : junior.gender == 2                   ? QStringLiteral("她")
                                               : QStringLiteral("TA");
    const QString title = tutor && tutor->gender == 2 ? QStringLiteral("学姐") : QStringLiteral("学长");
    return QStringLiteral("%1 申请你做%2的%3").arg(junior.name, pronoun, title);
}

AppMessage juniorApplicationMessage(const Person& junior, quint64 juniorUid, const Person* tutor, quint64 senior)
{
    const QJsonObject body{{QStringLiteral("newer_uuid"), QString::number(juniorUid)},
                           {QStringLiteral("older_uuid"), QString::number(senior)},
                           {QStringLiteral("username"), junior.name},
                           {QStringLiteral("msg_desc"), applicationSentence(junior, tutor)}};
    return AppMessage{AppMessage::kJson, 0,
                      AppMessageBody::json(62, QStringLiteral("6202"), QString::number(juniorUid),
                                           QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))};
}

} // namespace

WelcomeModel::Outcome WelcomeService::applyFor(quint64 junior, quint64 senior)
{
    const WelcomeModel::Outcome outcome = m_model.apply(junior, senior);
    if (outcome == WelcomeModel::Outcome::Done)
        m_messenger.send(senior, juniorApplicationMessage(*m_directory.findUid(junior).person, junior,
                                                          m_directory.findUid(senior).person, senior));
    return outcome;
}

void WelcomeService::addRoutes(ServiceRouter& router)
{
    const auto addList = [&](const char* path, List which) {
        const QString prefix = kWelcomeBase + QString::fromLatin1(path) + QLatin1Char('/');
        router.addPrefixWithSession("GET", prefix, [this, prefix, which](const HttpRequest& request, Session& session) {
            return list(request, session, prefix, which);
        });
    };
    addList("newer/viewCoachedOlders", List::SeniorsOf);
    addList("newer/viewCanApplyOlders", List::SeniorsOpenTo);
    addList("older/viewCoachedNewerStudents", List::JuniorsOf);
    addList("older/viewApplyNewerStudents", List::RequestsTo);
    for (const char* path : {"older/judgeOlder/", "older/applyCoachCount/", "newer/judgeApplyCoach/", "newer/getEnrolDate/"}) {
        const QString prefix = kWelcomeBase + QString::fromLatin1(path);
        router.addPrefixWithSession("GET", prefix, [this, prefix](const HttpRequest& request, Session& session) {
            return ask(request, session, prefix);
        });
    }
    const auto addPost = [&](const char* path, std::function<HttpResponse(const HttpRequest&, Session&)> handler) {
        router.addWithSession("POST", kWelcomeBase + QString::fromLatin1(path), std::move(handler));
    };
    addPost("older/addOlderStudent", [this](const HttpRequest& request, Session& session) { return signUp(request, session, false); });
    addPost("older/updateOlderStudent", [this](const HttpRequest& request, Session& session) { return signUp(request, session, true); });
    addPost("older/agreeApplyCoach", [this](const HttpRequest& request, Session& session) { return agree(request, session); });
    addPost("older/clearApplyCoach", [this](const HttpRequest& request, Session& session) { return clear(request, session); });
    addPost("newer/applyCoach", [this](const HttpRequest& request, Session& session) { return apply(request, session); });
}

HttpResponse WelcomeService::list(const HttpRequest& request, Session& session, const QString& prefix, List which)
{
    static const QRegularExpression kPattern(QStringLiteral("^([0-9]{1,20})/page_no/([0-9]{1,9})/page_size/([0-9]{1,9})$"));
    const auto numbers = welcomePathNumbers(request.path().mid(prefix.size()), kPattern);
    if (!numbers || numbers->at(1) == 0 || numbers->at(2) == 0)
        return errorReply(400, QStringLiteral("路径应为 用户/page_no/页码(从1起)/page_size/条数"));
    const quint64 uid = numbers->at(0);
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, uid))
        return *refusal;
    const quint64 size = std::min(numbers->at(2), kLargestWelcomePage);
    QList<quint64> uids;
    switch (which) {
    case List::SeniorsOf:
        uids = m_model.seniorsOf(uid);
        break;
    case List::SeniorsOpenTo:
        uids = m_model.seniorsOpenTo(uid);
        break;
    case List::JuniorsOf:
        uids = m_model.juniorsOf(uid);
        break;
    case List::RequestsTo:
        uids = m_model.requestsTo(uid);
        break;
    }
    const int status = which == List::RequestsTo || which == List::SeniorsOpenTo ? 0 : 1;
    QJsonArray page;
    const quint64 first = (numbers->at(1) - 1) * size;
    for (quint64 i = first; i < quint64(uids.size()) && i < first + size; ++i)
        page.append(m_model.record(uids.at(qsizetype(i)), status));
    return jsonReply(QJsonObject{{QStringLiteral("list"), page}, {QStringLiteral("total"), qint64(uids.size())}});
}

HttpResponse WelcomeService::ask(const HttpRequest& request, Session& session, const QString& prefix)
{
    const QString rest = request.path().mid(prefix.size());
    if (prefix.endsWith(QLatin1String("judgeApplyCoach/"))) {
        static const QRegularExpression kPair(QStringLiteral("^newer_uuid/([0-9]{1,20})/older_uuid/([0-9]{1,20})$"));
        const auto numbers = welcomePathNumbers(rest, kPair);
        if (!numbers)
            return errorReply(400, QStringLiteral("路径应为 newer_uuid/新生/older_uuid/学长"));
        if (auto refusal = ClientIdentity::refuseOtherAsker(session, numbers->at(0)))
            return *refusal;
        return jsonReply(QJsonObject{{QStringLiteral("total"), m_model.hasApplied(numbers->at(0), numbers->at(1)) ? 1 : 0}});
    }
    static const QRegularExpression kOne(QStringLiteral("^([0-9]{1,20})$"));
    const auto numbers = welcomePathNumbers(rest, kOne);
    if (!numbers)
        return errorReply(400, QStringLiteral("路径的编号不正确"));
    const quint64 id = numbers->at(0);
    if (prefix.endsWith(QLatin1String("getEnrolDate/"))) {
        if (id != m_directory.unit().id)
            return errorReply(404, QStringLiteral("没有这个学校"));
        const qint64 ms = WelcomeModel::chinaMidnight(m_model.enrolDate()).toMSecsSinceEpoch();
        return jsonReply(QJsonObject{{QStringLiteral("enrolDate"), ms}});
    }
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, id))
        return *refusal;
    if (prefix.endsWith(QLatin1String("judgeOlder/")))
        return jsonReply(QJsonObject{{QStringLiteral("isOlder"), m_model.tutor(id) ? 1 : 0}});
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(m_model.requestsTo(id).size())}});
}

HttpResponse WelcomeService::signUp(const HttpRequest& request, Session& session, bool update)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    WelcomeModel::Tutor tutor;
    tutor.uid = reader.unsignedNumber(QStringLiteral("uuid"));
    // A first sign-up names the unit; an update from a screen opened afresh does not.
    const std::optional<quint64> unit = update ? reader.optionalUnsigned(QStringLiteral("uintid"))
                                               : std::optional<quint64>(reader.unsignedNumber(QStringLiteral("uintid")));
    tutor.birthPlace = reader.text(QStringLiteral("birthPlace"));
    tutor.highSchool = reader.text(QStringLiteral("grade"));
    tutor.declaration = reader.text(QStringLiteral("declares"));
    tutor.headIcon = reader.optionalText(QStringLiteral("headIcon"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (QByteArray::fromBase64Encoding(tutor.declaration.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).decodingStatus
        != QByteArray::Base64DecodingStatus::Ok)
        return errorReply(400, QStringLiteral("declares 应为 Base64"));
    if (unit && *unit != m_directory.unit().id)
        return errorReply(400, QStringLiteral("uintid 不是本校"));
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, tutor.uid))
        return *refusal;
    return welcomeReply(update ? m_model.update(tutor) : m_model.signUp(tutor));
}

HttpResponse WelcomeService::agree(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 senior = reader.unsignedNumber(QStringLiteral("older_uuid"));
    const quint64 junior = reader.unsignedNumber(QStringLiteral("newer_uuid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, senior))
        return *refusal;
    return welcomeReply(m_model.agree(senior, junior));
}

HttpResponse WelcomeService::clear(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 senior = reader.unsignedNumber(QStringLiteral("older_uuid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, senior))
        return *refusal;
    return jsonReply(QJsonObject{{QStringLiteral("total"), m_model.clearRequests(senior)}});
}

HttpResponse WelcomeService::apply(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 junior = reader.unsignedNumber(QStringLiteral("newer_uuid"));
    const quint64 senior = reader.unsignedNumber(QStringLiteral("older_uuid"));
    const quint64 unit = reader.unsignedNumber(QStringLiteral("newer_unitID"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (unit != m_directory.unit().id)
        return errorReply(400, QStringLiteral("newer_unitID 不是本校"));
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, junior))
        return *refusal;
    return welcomeReply(applyFor(junior, senior));
}

} // namespace devserver::detail
