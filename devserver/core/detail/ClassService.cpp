#include "devserver/core/detail/ClassService.h"

#include "devserver/core/detail/OrgPages.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <algorithm>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

void ClassService::addRoutes(ServiceRouter& router)
{
    const auto add = [&router](const char* path, std::function<HttpResponse(const HttpRequest&)> handler) {
        router.addWithSession("GET", QString::fromLatin1(path),
                              [handler](const HttpRequest& request, Session&) { return handler(request); });
    };
    add("/api/class/snapshotver", [this](const HttpRequest& request) { return snapshot(request); });
    add("/api/class/infos", [this](const HttpRequest& request) { return classInfos(request); });
    add("/api/class/studentlist", [this](const HttpRequest& request) { return studentList(request); });
    add("/api/class/sync", [this](const HttpRequest& request) { return classFeed(request); });
    add("/api/class/syncclass", [this](const HttpRequest& request) { return classInfoFeed(request); });
    add("/api/class/syncstudent", [this](const HttpRequest& request) { return studentFeed(request); });
    add("/api/student/papers", [this](const HttpRequest& request) { return passportPhoto(request); });
    router.addWithSession("GET", QStringLiteral("/api/student/recommended"),
                          [this](const HttpRequest& request, Session& session) { return recommended(request, session); });
}

HttpResponse ClassService::snapshot(const HttpRequest& request) const
{
    QueryReader query(request);
    const bool withSkeleton = query.flag(QStringLiteral("skeleton"));
    if (!query.ok())
        return query.refusal();
    const auto& versions = m_organisation.log().classVersions();
    QJsonObject reply{{QStringLiteral("orgver"), jsonId(versions.orgver)},
                      {QStringLiteral("classver"), jsonId(versions.classver)},
                      {QStringLiteral("userver"), jsonId(versions.userver)}};
    if (withSkeleton) {
        // The top level is the grades, which hold no students themselves.
        QJsonArray grades;
        for (const auto& [grade, classIds] : m_organisation.grades()) {
            QJsonArray classes;
            for (quint32 classId : classIds) {
                QJsonArray uids;
                for (quint64 uid : m_organisation.findClass(classId)->students)
                    uids.append(jsonId(uid));
                classes.append(QJsonObject{{QStringLiteral("id"), jsonId(classId)},
                                           {QStringLiteral("uids"), uids},
                                           {QStringLiteral("classes"), QJsonArray()}});
            }
            grades.append(QJsonObject{{QStringLiteral("id"), grade}, {QStringLiteral("uids"), QJsonArray()},
                                      {QStringLiteral("classes"), classes}});
        }
        reply.insert(QStringLiteral("skeleton"), grades);
    }
    return jsonReply(reply);
}

QJsonObject ClassService::classJson(const Organisation::ClassState& state) const
{
    return QJsonObject{{QStringLiteral("id"), jsonId(state.schoolClass.id)},
                       {QStringLiteral("name"), state.schoolClass.name},
                       {QStringLiteral("shortname"), state.schoolClass.shortName},
                       {QStringLiteral("gid"), jsonId(state.schoolClass.gid)},
                       {QStringLiteral("manager1"), jsonId(state.managers.value(0))},
                       {QStringLiteral("manager2"), jsonId(state.managers.value(1))},
                       {QStringLiteral("usercount"), static_cast<qint64>(state.students.size())}};
}

QJsonObject ClassService::gradeJson(int grade) const
{
    qint64 students = 0;
    for (quint32 classId : m_organisation.grades().at(grade))
        students += static_cast<qint64>(m_organisation.findClass(classId)->students.size());
    const QString name = QStringLiteral("%1级").arg(grade);
    return QJsonObject{{QStringLiteral("id"), grade},       {QStringLiteral("name"), name},
                       {QStringLiteral("shortname"), name}, {QStringLiteral("gid"), 0},
                       {QStringLiteral("manager1"), 0},     {QStringLiteral("manager2"), 0},
                       {QStringLiteral("usercount"), students}};
}

HttpResponse ClassService::classInfos(const HttpRequest& request) const
{
    QueryReader query(request);
    const QList<quint64> ids = query.idList(QStringLiteral("classid"), kMostClassIds);
    if (!query.ok())
        return query.refusal();
    QJsonArray classes;
    for (quint64 id : ids) {
        if (id > 0xFFFFFFFFu)
            continue;
        if (const auto* state = m_organisation.findClass(static_cast<quint32>(id)))
            classes.append(classJson(*state));
        else if (m_organisation.grades().contains(static_cast<int>(id)))
            classes.append(gradeJson(static_cast<int>(id)));
    }
    return jsonReply(QJsonObject{{QStringLiteral("classes"), classes}});
}

QJsonObject ClassService::studentJson(const Organisation::StudentState& student)
{
    const Person& person = *student.person;
    return QJsonObject{{QStringLiteral("uid"), jsonId(student.identity->uid)},
                       {QStringLiteral("username"), person.name},
                       {QStringLiteral("spell1"), person.spell1},
                       {QStringLiteral("spell2"), person.spell2},
                       {QStringLiteral("nickname"), person.nickname},
                       {QStringLiteral("workid"), student.identity->studentId},
                       {QStringLiteral("signature"), person.signature},
                       {QStringLiteral("joindate"), ProfileJson::joinDateText(*student.identity)},
                       {QStringLiteral("gender"), person.gender},
                       {QStringLiteral("mobilephone"), person.mobile},
                       {QStringLiteral("email"), person.email},
                       {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)},
                       {QStringLiteral("birthday"), person.birthday}};
}

HttpResponse ClassService::studentList(const HttpRequest& request) const
{
    QueryReader query(request);
    const QList<quint64> uids = query.idList(QStringLiteral("uid"), kMostStudentIds);
    if (!query.ok())
        return query.refusal();
    QJsonArray students;
    for (quint64 uid : uids)
        if (const auto* student = m_organisation.findStudent(uid))
            students.append(studentJson(*student));
    return jsonReply(QJsonObject{{QStringLiteral("students"), students}});
}

HttpResponse ClassService::classFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startorgver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    if (!query.ok())
        return query.refusal();
    return jsonReply(feedOf(m_organisation.log().classRecordsAfter(since), size, [](const OrgChangeLog::Record& record) {
        return QJsonObject{{QStringLiteral("class_id"), jsonId(record.node)},     {QStringLiteral("opt"), record.operation},
                           {QStringLiteral("object"), record.object},             {QStringLiteral("objectid"), jsonId(record.objectId)},
                           {QStringLiteral("orgver"), jsonId(record.version)}};
    }));
}

HttpResponse ClassService::classInfoFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startclassver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    if (!query.ok())
        return query.refusal();
    std::vector<const Organisation::ClassState*> changed;
    for (const auto& state : m_organisation.classes())
        if (state.version > since)
            changed.push_back(&state);
    std::sort(changed.begin(), changed.end(), [](const auto* a, const auto* b) { return a->version < b->version; });
    return jsonReply(feedOf(changed, size, [this](const Organisation::ClassState* state) {
        QJsonObject object = classJson(*state);
        object.insert(QStringLiteral("classver"), jsonId(state->version));
        return object;
    }));
}

HttpResponse ClassService::studentFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    if (!query.ok())
        return query.refusal();
    std::vector<const Organisation::StudentState*> changed;
    for (const auto& student : m_organisation.students())
        if (student.version > since)
            changed.push_back(&student);
    std::sort(changed.begin(), changed.end(), [](const auto* a, const auto* b) { return a->version < b->version; });
    return jsonReply(feedOf(changed, size, [](const Organisation::StudentState* student) {
        QJsonObject object = studentJson(*student);
        object.insert(QStringLiteral("userver"), jsonId(student->version));
        return object;
    }));
}

HttpResponse ClassService::recommended(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 page = query.requiredNumber(QStringLiteral("page"));
    const int size = query.pageSize(QStringLiteral("size"), kRecommendedPerPage, kMostPerFeedPage);
    if (!query.ok() || page == 0)
        return query.ok() ? errorReply(400, QStringLiteral("参数 page 从 1 开始")) : query.refusal();
    const auto* me = m_organisation.findStudent(session.uid);
    if (!me || me->classId == 0)
        return errorReply(403, QStringLiteral("只有在班学生才有推荐的同学"));
    const int grade = m_organisation.findClass(me->classId)->schoolClass.grade;
    std::vector<quint32> classIds{me->classId};
    for (quint32 classId : m_organisation.grades().at(grade))
        if (classId != me->classId)
            classIds.push_back(classId);
    std::vector<const Organisation::StudentState*> fellows;
    for (quint32 classId : classIds)
        for (quint64 uid : m_organisation.findClass(classId)->students)
            if (uid != session.uid)
                fellows.push_back(m_organisation.findStudent(uid));
    // The student record plus the recommendation's own keys: the uid again as "rfid", and why in
    // "flag" (1: the same home town, 2: a schoolmate).
    const Person& own = *me->person;
    const QJsonObject listed = pageOf(fellows, (page - 1) * static_cast<quint64>(size), size, QStringLiteral("data"),
                                      [&own](const Organisation::StudentState* student) {
                                          QJsonObject object = studentJson(*student);
                                          const Person& person = *student->person;
                                          const bool townsman = !own.city.isEmpty() && person.province == own.province
                                                                && person.city == own.city;
                                          object.insert(QStringLiteral("rfid"), jsonId(student->identity->uid));
                                          object.insert(QStringLiteral("flag"), townsman ? 1 : 2);
                                          return object;
                                      });
    return jsonReply(QJsonObject{{QStringLiteral("data"), listed.value(QStringLiteral("data"))}});
}

HttpResponse ClassService::passportPhoto(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 uid = query.requiredNumber(QStringLiteral("uid"));
    const QString sizeText = request.query().queryItemValue(QStringLiteral("size"));
    bool sizeOk = false;
    const int size = sizeText.startsWith(QLatin1Char('f')) ? sizeText.mid(1).toInt(&sizeOk) : 0;
    if (!query.ok())
        return query.refusal();
    if (!sizeOk || size < 1 || size > kLargestPhoto)
        return errorReply(400, QStringLiteral("参数 size 应为 f1 到 f%1").arg(kLargestPhoto));
    if (!m_organisation.findStudent(uid))
        return errorReply(404, QStringLiteral("没有学生 %1").arg(uid));
    const QString key = QStringLiteral("%1/%2").arg(uid).arg(size);
    auto photo = m_photos.constFind(key);
    if (photo == m_photos.cend())
        // Another look than the student's avatar: the photo is not the avatar.
        photo = m_photos.insert(key, PictureMaker::avatarPng(uid ^ 0x5A5A5A5AULL, size));
    return HttpResponse::bytes(*photo, "image/png");
}

} // namespace devserver::detail
