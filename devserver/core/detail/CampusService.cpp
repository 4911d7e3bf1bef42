#include "devserver/core/detail/CampusService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

const QString kSecurityPhonePrefix = QStringLiteral("/zqsoap/getsecphone/");
const QString kSecurityPhonePrefixKiv = QStringLiteral("/zqskiv/getsecphone/");

// "138****0001": the number as a screen may show it.
QString maskedPhone(const QString& phone)
{
    if (phone.size() < 7)
        return QString(phone.size(), QLatin1Char('*'));
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

} // namespace

void CampusService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("GET", QStringLiteral("/api/class/studentinfo"),
                          [this](const loopback_http::HttpRequest& request, Session&) { return studentInfo(request); });
    // The account platform's older spelling "zqskiv" reaches the same query.
    for (const QString& prefix : {kSecurityPhonePrefix, kSecurityPhonePrefixKiv})
        router.addPrefixWithSession("GET", prefix, [this, prefix](const loopback_http::HttpRequest& request, Session&) {
            return securityPhone(request, prefix);
        });
}

loopback_http::HttpResponse CampusService::studentInfo(const loopback_http::HttpRequest& request)
{
    const auto uid = JsonReader::toUnsigned(request.query().queryItemValue(QStringLiteral("uid")));
    if (!uid)
        return errorReply(400, QStringLiteral("参数 uid 不正确"));
    const Directory::Member member = m_directory.findUid(*uid);
    if (!member || member.identity->type != Identity::Student)
        return errorReply(404, QStringLiteral("不是本校学生"));
    return jsonReply(QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(*uid)},
                                 {QStringLiteral("username"), member.person->name},
                                 {QStringLiteral("class_id"), static_cast<qint64>(member.identity->classId)},
                                 {QStringLiteral("wizard"), member.identity->guided},
                                 {QStringLiteral("nativecode"), member.identity->nativeCode},
                                 {QStringLiteral("highschoolcode"), member.identity->highSchoolCode}});
}

loopback_http::HttpResponse CampusService::securityPhone(const loopback_http::HttpRequest& request, const QString& prefix)
{
    const auto wemUid = JsonReader::toUnsigned(request.path().mid(prefix.size()));
    if (!wemUid)
        return errorReply(400, QStringLiteral("帐号编号不正确"));
    const Person* person = m_directory.findWemUid(*wemUid);
    if (!person)
        return errorReply(404, QStringLiteral("帐号不存在"));
    if (!person->boundMobile)
        return loopback_http::HttpResponse(204);
    return jsonReply(QJsonObject{{QStringLiteral("secphone"), maskedPhone(person->mobile)}});
}

} // namespace devserver::detail
