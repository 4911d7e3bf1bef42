#include "devserver/core/detail/GuideService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr int kDefaultGuideTop = 20;
constexpr int kMostGuideTop = 200;
constexpr int kMostStudentsPerPage = 100;

// A region code matches itself, and a province's code (its last four digits 0) each of its
// cities.
bool isInRegion(const QString& code, const QString& region)
{
    if (region.endsWith(QLatin1String("0000")))
        return code.left(2) == region.left(2);
    return code == region;
}

} // namespace

void GuideService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", QStringLiteral("/api/guide/getpic"),
                          [this](const HttpRequest& request, Session&) { return picture(request); });
    router.addWithSession("GET", QStringLiteral("/api/guide/picture"),
                          [this](const HttpRequest& request, Session&) { return pictureFile(request); });
    router.addWithSession("POST", QStringLiteral("/api/guide/setinfo"),
                          [this](const HttpRequest& request, Session& session) { return setInfo(request, session); });
    router.addWithSession("GET", QStringLiteral("/api/student/search"),
                          [this](const HttpRequest& request, Session& session) { return search(request, session); });
    router.addWithSession("POST", QStringLiteral("/ajax/score/initwizard"),
                          [this](const HttpRequest& request, Session& session) { return initWizard(request, session); });
}

HttpResponse GuideService::picture(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString type = reader.text(QStringLiteral("type"));
    const quint64 unit = reader.unsignedNumber(QStringLiteral("unit_id"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (type.isEmpty())
        return errorReply(400, QStringLiteral("type 不能为空"));
    if (unit != m_directory.unit().id)
        return errorReply(404, QStringLiteral("没有这个学校的引导图"));
    QUrl url = m_baseUrl;
    url.setPath(QStringLiteral("/api/guide/picture"));
    url.setQuery(QUrlQuery{{QStringLiteral("type"), type}});
    return jsonReply(QJsonObject{{QStringLiteral("url"), url.toString()}, {QStringLiteral("time"), kPictureTime}});
}

HttpResponse GuideService::pictureFile(const HttpRequest& request)
{
    const QString type = request.query().queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    static const QRegularExpression kType(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    if (!kType.match(type).hasMatch())
        return errorReply(400, QStringLiteral("type 不正确"));
    return HttpResponse::bytes(PictureMaker::photoPng(qHash(type), 320, 568), "image/png");
}

HttpResponse GuideService::setInfo(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto area = reader.optionalUnsigned(QStringLiteral("areacode"));
    const std::optional<QString> school = reader.has(QStringLiteral("highschoolcode"))
                                              ? std::optional(reader.text(QStringLiteral("highschoolcode")))
                                              : std::nullopt;
    const qint64 top = reader.has(QStringLiteral("top")) ? reader.integer(QStringLiteral("top")) : kDefaultGuideTop;
    if (reader.has(QStringLiteral("showcount")))
        reader.integer(QStringLiteral("showcount"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    static const QRegularExpression kSchoolCode(QStringLiteral("^[0-9]*$"));
    if (area && (*area < 100000 || *area > 999999))
        return errorReply(400, QStringLiteral("areacode 应为六位地区代码"));
    if (school && !kSchoolCode.match(*school).hasMatch())
        return errorReply(400, QStringLiteral("highschoolcode 不正确"));
    if (top < 0 || top > kMostGuideTop)
        return errorReply(400, QStringLiteral("top 应在 0 到 %1 之间").arg(kMostGuideTop));
    Identity* asker = m_directory.findUid(session.uid).identity;
    if (asker->type != Identity::Student)
        return errorReply(403, QStringLiteral("只有学生可以填写生源地和高中"));
    if (area)
        asker->nativeCode = QString::number(*area);
    if (school)
        asker->highSchoolCode = *school;

    QJsonArray schoolMates, townsmen;
    for (const Person& person : m_directory.people())
        for (const Identity& identity : person.identities) {
            if (identity.type != Identity::Student || identity.uid == session.uid)
                continue;
            const QJsonObject entry{{QStringLiteral("name"), person.name}, {QStringLiteral("uid"), qint64(identity.uid)}};
            if (!asker->highSchoolCode.isEmpty() && identity.highSchoolCode == asker->highSchoolCode) {
                QJsonObject mate = entry;
                mate.insert(QStringLiteral("relationship"), 2);
                schoolMates.append(mate);
            } else if (!asker->nativeCode.isEmpty() && identity.nativeCode == asker->nativeCode) {
                QJsonObject townsman = entry;
                townsman.insert(QStringLiteral("relationship"), 1);
                townsmen.append(townsman);
            }
        }
    QJsonArray data;
    for (const QJsonArray* list : {&schoolMates, &townsmen})
        for (const auto& entry : *list)
            if (data.size() < top)
                data.append(entry);
    return jsonReply(QJsonObject{{QStringLiteral("data"), data},
                                 {QStringLiteral("info"), QJsonObject{{QStringLiteral("areacode"), asker->nativeCode},
                                                                      {QStringLiteral("highschoolcode"), asker->highSchoolCode},
                                                                      {QStringLiteral("classmatenum"), schoolMates.size()},
                                                                      {QStringLiteral("townsmennum"), townsmen.size()}}}});
}

HttpResponse GuideService::search(const HttpRequest& request, Session& session)
{
    QueryReader query(request);
    const quint64 gender = query.number(QStringLiteral("gender"));
    const quint64 grade = query.number(QStringLiteral("grade"));
    const quint64 college = query.number(QStringLiteral("college"));
    const int size = query.pageSize(QStringLiteral("size"), 20, kMostStudentsPerPage);
    const quint64 page = query.number(QStringLiteral("page"), 1);
    if (!query.ok())
        return query.refusal();
    const QUrlQuery& items = request.query();
    const QString native = items.queryItemValue(QStringLiteral("nativecode"), QUrl::FullyDecoded);
    const QString school = items.queryItemValue(QStringLiteral("highschool"), QUrl::FullyDecoded);
    if (gender > 2 || page == 0)
        return errorReply(400, QStringLiteral("gender 应为 0、1、2，page 从 1 起"));

    QJsonArray found;
    for (const Person& person : m_directory.people())
        for (const Identity& identity : person.identities) {
            if (identity.type != Identity::Student || identity.uid == session.uid)
                continue;
            const auto schoolClass = std::find_if(m_directory.classes().begin(), m_directory.classes().end(),
                                                  [&](const SchoolClass& c) { return c.id == identity.classId; });
            const int classGrade = schoolClass == m_directory.classes().end() ? 0 : schoolClass->grade;
            if ((gender != 0 && quint64(person.gender) != gender) || (grade != 0 && quint64(classGrade) != grade)
                || (college != 0 && identity.department != college)
                || (!native.isEmpty() && !isInRegion(identity.nativeCode, native))
                || (!school.isEmpty() && identity.highSchoolCode != school))
                continue;
            found.append(QJsonObject{
                {QStringLiteral("uid"), qint64(identity.uid)},
                {QStringLiteral("name"), person.name},
                {QStringLiteral("gender"), person.gender},
                {QStringLiteral("nativecode"), identity.nativeCode},
                {QStringLiteral("grade"), QString::number(classGrade)},
                {QStringLiteral("classname"), schoolClass == m_directory.classes().end() ? QString() : schoolClass->name},
                {QStringLiteral("isfollow"), m_relations.isFollowing(session.uid, identity.uid) ? 1 : 0}});
        }
    QJsonArray data;
    const quint64 first = (page - 1) * quint64(size);
    for (quint64 i = first; i < quint64(found.size()) && i < first + quint64(size); ++i)
        data.append(found.at(qsizetype(i)));
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}, {QStringLiteral("total"), found.size()}});
}

HttpResponse GuideService::initWizard(const HttpRequest& request, Session& session)
{
    // Callers send no parameters; a body, when there is one, must still be a JSON object.
    if (!request.body().isEmpty() && !jsonObjectBody(request))
        return notAnObjectReply();
    m_directory.findUid(session.uid).identity->guided = true;
    return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QStringLiteral("引导完成")}});
}

} // namespace devserver::detail
