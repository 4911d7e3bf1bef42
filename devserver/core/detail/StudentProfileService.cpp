#include "devserver/core/detail/StudentProfileService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include "platform/Clock.h"

#include <QRegularExpression>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

void StudentProfileService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", QStringLiteral("/api/student/modify"),
                          [this](const HttpRequest& request, Session& session) { return modify(request, session); });
    router.addWithSession("POST", QStringLiteral("/api/user/signature_edit"),
                          [this](const HttpRequest& request, Session& session) { return editSignature(request, session); });
}

HttpResponse StudentProfileService::modify(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    static const QRegularExpression kRegionCode(QStringLiteral("^[0-9]{6}$"));
    static const QRegularExpression kSchoolCode(QStringLiteral("^[0-9]*$"));
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    QHash<QString, QString> changes;
    for (auto it = body->begin(); it != body->end(); ++it) {
        if (it.key() == QLatin1String("uid"))
            continue;
        const QString value = reader.text(it.key());
        if (it.key() == QLatin1String("nativecode") && !kRegionCode.match(value).hasMatch())
            reader.fail(QStringLiteral("nativecode 应为六位地区代码"));
        else if (it.key() == QLatin1String("highschoolcode") && !kSchoolCode.match(value).hasMatch())
            reader.fail(QStringLiteral("highschoolcode 不正确"));
        else if (!QStringList{QStringLiteral("nativecode"), QStringLiteral("highschoolcode"), QStringLiteral("province"),
                              QStringLiteral("city")}
                      .contains(it.key()))
            reader.fail(QStringLiteral("不能修改 ") + it.key());
        changes.insert(it.key(), value);
    }
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (uid != session.uid)
        return errorReply(403, QStringLiteral("只能修改自己的资料"));
    Identity* identity = nullptr;
    for (Identity& candidate : session.person->identities)
        if (candidate.uid == session.uid)
            identity = &candidate;
    const bool schoolFields = changes.contains(QStringLiteral("nativecode")) || changes.contains(QStringLiteral("highschoolcode"));
    if (schoolFields && (!identity || identity->type != Identity::Student))
        return errorReply(403, QStringLiteral("只有学生有生源地和高中"));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() == QLatin1String("nativecode"))
            identity->nativeCode = it.value();
        else if (it.key() == QLatin1String("highschoolcode"))
            identity->highSchoolCode = it.value();
        else if (it.key() == QLatin1String("province"))
            session.person->province = it.value();
        else
            session.person->city = it.value();
    }
    changed(*session.person);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("修改成功")}});
}

HttpResponse StudentProfileService::editSignature(const HttpRequest& request, Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto signature = form.field(QStringLiteral("signature"));
    if (!signature)
        return errorReply(400, QStringLiteral("缺少 signature"));
    if (signature->size() > kLongestSignature)
        return errorReply(400, QStringLiteral("宣言最多 %1 个字").arg(kLongestSignature));
    session.person->signature = *signature;
    changed(*session.person);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("修改成功")}});
}

void StudentProfileService::changed(Person& person)
{
    person.updateTime = platform::Clock::shared().now().toSecsSinceEpoch();
    if (m_changed)
        m_changed(person);
}

} // namespace devserver::detail
