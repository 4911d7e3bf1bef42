#include "devserver/core/detail/OrgControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/OrgPages.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

void OrgControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/org"), [this](const HttpRequest& request) { return change(request); });
}

HttpResponse OrgControlService::change(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const QString name = body->value(QStringLiteral("change")).toString();
    if (const QString problem = apply(name, *body); !problem.isEmpty())
        return errorReply(400, problem);
    return jsonReply(versions());
}

QString OrgControlService::apply(const QString& name, const QJsonObject& body)
{
    JsonReader reader(body, name);
    const auto id32 = [&reader](const char* key) { return static_cast<quint32>(reader.unsignedNumber(QString::fromLatin1(key))); };
    const auto id64 = [&reader](const char* key) { return reader.unsignedNumber(QString::fromLatin1(key)); };
    const auto text = [&reader](const char* key) { return reader.text(QString::fromLatin1(key)); };
    // Each change reads its members first; nothing is applied unless all of them read well.
    std::function<QString()> run;
    Organisation& org = m_organisation;
    if (name == QLatin1String("addDepartment")) {
        const quint32 id = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("id")).value_or(0));
        run = [&org, id, newName = text("name"), parent = id32("parent")] { return org.addDepartment(id, newName, parent); };
    } else if (name == QLatin1String("renameDepartment")) {
        run = [&org, id = id32("id"), newName = text("name")] { return org.renameDepartment(id, newName); };
    } else if (name == QLatin1String("moveDepartment") || name == QLatin1String("departmentCycle")) {
        const bool cycle = name == QLatin1String("departmentCycle");
        run = [&org, id = id32("id"), parent = id32("parent"), cycle] { return org.moveDepartment(id, parent, cycle); };
    } else if (name == QLatin1String("removeDepartment")) {
        run = [&org, id = id32("id")] { return org.removeDepartment(id); };
    } else if (name == QLatin1String("addStaff")) {
        run = [&org, uid = id64("uid"), department = id32("department")] { return org.addStaff(uid, department); };
    } else if (name == QLatin1String("moveStaff")) {
        run = [&org, uid = id64("uid"), from = id32("from"), to = id32("to")] { return org.moveStaff(uid, from, to); };
    } else if (name == QLatin1String("removeStaff")) {
        run = [&org, uid = id64("uid")] { return org.removeStaff(uid); };
    } else if (name == QLatin1String("staffStatus")) {
        run = [&org, uid = id64("uid"), status = id32("status")] { return org.setStaffStatus(uid, status); };
    } else if (name == QLatin1String("addStudent")) {
        run = [&org, uid = id64("uid"), classId = id32("class")] { return org.addStudent(uid, classId); };
    } else if (name == QLatin1String("moveStudent")) {
        run = [&org, uid = id64("uid"), classId = id32("class")] { return org.moveStudent(uid, classId); };
    } else if (name == QLatin1String("removeStudent")) {
        run = [&org, uid = id64("uid")] { return org.removeStudent(uid); };
    } else if (name == QLatin1String("renameClass")) {
        run = [&org, id = id32("id"), newName = text("name")] { return org.renameClass(id, newName); };
    } else if (name == QLatin1String("classManagers")) {
        QList<quint64> managers;
        for (const auto& value : reader.array(QStringLiteral("managers")))
            managers.append(JsonReader::toUnsigned(value).value_or(0));
        run = [&org, id = id32("id"), managers] { return org.setClassManagers(id, managers); };
    } else if (name == QLatin1String("forgetHistory")) {
        run = [&org] {
            org.log().forgetHistory();
            return QString();
        };
    } else if (name == QLatin1String("moveVersion")) {
        run = [this, service = text("service"), version = text("version")] { return moveVersion(service, version); };
    } else {
        return QStringLiteral("未知的变更 \"%1\"").arg(name);
    }
    if (!reader.ok())
        return reader.problem();
    return run();
}

QString OrgControlService::moveVersion(const QString& service, const QString& version)
{
    auto& org = m_organisation.log().orgVersions();
    auto& classes = m_organisation.log().classVersions();
    const QHash<QString, quint64*> counters{
        {QStringLiteral("org.orgver"), &org.orgver},         {QStringLiteral("org.unitver"), &org.unitver},
        {QStringLiteral("org.deptver"), &org.deptver},       {QStringLiteral("org.userver"), &org.userver},
        {QStringLiteral("class.orgver"), &classes.orgver},   {QStringLiteral("class.classver"), &classes.classver},
        {QStringLiteral("class.userver"), &classes.userver}};
    quint64* counter = counters.value(service + QLatin1Char('.') + version);
    if (!counter)
        return QStringLiteral("服务 %2 没有版本 %1").arg(version, service);
    ++*counter;
    return {};
}

QJsonObject OrgControlService::versions()
{
    const auto& org = m_organisation.log().orgVersions();
    const auto& classes = m_organisation.log().classVersions();
    return QJsonObject{{QStringLiteral("org"), QJsonObject{{QStringLiteral("orgver"), jsonId(org.orgver)},
                                                           {QStringLiteral("unitver"), jsonId(org.unitver)},
                                                           {QStringLiteral("deptver"), jsonId(org.deptver)},
                                                           {QStringLiteral("userver"), jsonId(org.userver)}}},
                       {QStringLiteral("class"), QJsonObject{{QStringLiteral("orgver"), jsonId(classes.orgver)},
                                                             {QStringLiteral("classver"), jsonId(classes.classver)},
                                                             {QStringLiteral("userver"), jsonId(classes.userver)}}},
                       {QStringLiteral("time"), m_organisation.log().lastTime()}};
}

} // namespace devserver::detail
