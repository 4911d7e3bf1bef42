#include "login/net/ZqPassportInterface.h"

#include "login/session/LoginCurrentUser.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>

namespace {

constexpr qint64 kCookieLifetimeSeconds = 172800;

QString jsonText(const QVariantMap& body)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact));
}

void insertClientInfo(QVariantMap& body)
{
    const QVariantMap& clientInfo = ZqBaseFileConfigManager::clientInfoDictionary();
    if (!clientInfo.isEmpty())
        body.insert(QStringLiteral("clientinfo"), clientInfo);
}

} // namespace

ZqPassportInterface& ZqPassportInterface::sharePassportInterface()
{
    static ZqPassportInterface passport;
    return passport;
}

ZqPassportInterface::ZqPassportInterface()
{
    const QVariantMap& kiv = ZqBaseFileConfigManager::shareManager().kivApiAttributes();
    const QVariantMap current = zq_fileConfigKivCurrentVersionApiURL(kiv).toMap();
    const QVariantMap compatible = zq_fileConfigKivCompatibleVersionApiURL(kiv).toMap();
    setRequestHost(current.value(QStringLiteral("main")).toString());
    setRequestApiHost(zq_fileConfigKivPassportURL(current).toString());
    setRequestApiCompatibleHost(zq_fileConfigKivPassportURL(compatible).toString());
    ZqPassportInterface::setDefaultCookie();
}

void ZqPassportInterface::setDefaultCookie()
{
    const QString apiHost = requestApiHost();
    const QString compatibleHost = requestApiCompatibleHost();
    // The cookie jar drops a cookie by the system's time, not the process clock's.
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(kCookieLifetimeSeconds);
    const auto add = [&](const QString& name, const QString& value, const QString& domain) {
        const auto addFor = [&](const QString& host) {
            QNetworkCookie cookie(name.toUtf8(), value.toUtf8());
            cookie.setDomain(host);
            cookie.setPath(QStringLiteral("/"));
            cookie.setExpirationDate(expiry);
            addRequestCookie(cookie);
        };
        addFor(domain);
        if (!compatibleHost.isEmpty() && compatibleHost != apiHost)
            addFor(compatibleHost);
    };

    const QString sid = LoginCurrentUser::current()->curUserSession();
    if (!sid.isEmpty()) {
        QString domain = apiHost;
        for (const QString& host : {compatibleHost, requestHost()}) {
            if (domain.isEmpty())
                domain = host;
        }
        if (!domain.isEmpty())
            add(QStringLiteral("PHPSESSID"), sid, domain);
    }
    const std::uint64_t uid = LoginCurrentUser::current()->credentials().qwUid;
    if (uid != 0 && !apiHost.isEmpty())
        add(QStringLiteral("UID"), QString::number(uid), apiHost);
}

QString ZqPassportInterface::passportUrl(const QString& apiPath, const QString& passportPath) const
{
    if (const QString apiHost = requestApiHost(); !apiHost.isEmpty())
        return QStringLiteral("https://") + apiHost + apiPath;
    if (passportPath.isEmpty())
        return QString();
    return QStringLiteral("https://") + requestHost() + passportPath;
}

std::shared_ptr<HttpResult> ZqPassportInterface::post(const QString& url, const QVariantMap& body)
{
    return requestWithUrl(url, ContentKind::Json, Method::Post, jsonText(body));
}

std::shared_ptr<HttpResult> ZqPassportInterface::logout()
{
    return requestLoginOutWithUrl(passportUrl(QStringLiteral("/api/user/logout"), QStringLiteral("/passport/logout")),
                                  Method::Post, jsonText({}));
}

std::shared_ptr<HttpResult> ZqPassportInterface::checkSession(const QString& sid, bool reset)
{
    QVariantMap body{{QStringLiteral("wem_sid"), sid}};
    insertClientInfo(body);
    QString url = passportUrl(QStringLiteral("/api/user/check"), QStringLiteral("/passport/check"));
    if (reset)
        url += QStringLiteral("?reset=1");
    return post(url, body);
}

std::shared_ptr<HttpResult> ZqPassportInterface::loginByTicket(const QString& ticket, const QString& blowfish,
                                                               std::uint64_t uid, std::uint32_t unitId)
{
    QVariantMap body{{QStringLiteral("blowfish"), blowfish}, {QStringLiteral("ticket"), ticket}};
    if (uid != 0)
        body.insert(QStringLiteral("uid"), qint64(uid));
    if (unitId != 0)
        body.insert(QStringLiteral("unitid"), qint64(unitId));
    body.insert(QStringLiteral("appid"),
                qint64(zq_fileConfigProductAppID(ZqBaseFileConfigManager::shareManager().productConfigAttributes())));
    insertClientInfo(body);
    return post(passportUrl(QStringLiteral("/api/user/loginticket"), QStringLiteral("/passport/loginticket")), body);
}

std::shared_ptr<HttpResult> ZqPassportInterface::loginByTicket(const QString& ticket, const QString& blowfish)
{
    QVariantMap body{{QStringLiteral("blowfish"), blowfish}, {QStringLiteral("ticket"), ticket}};
    insertClientInfo(body);
    return post(passportUrl(QStringLiteral("/api/user/loginticket1"), QStringLiteral("/passport/loginticket1")), body);
}

std::shared_ptr<HttpResult> ZqPassportInterface::changePassword(const QString& currentPassword,
                                                                const QString& newPassword)
{
    return post(passportUrl(QStringLiteral("/api/user/password")),
                {{QStringLiteral("curr_password"), currentPassword}, {QStringLiteral("new_password"), newPassword}});
}

std::shared_ptr<HttpResult> ZqPassportInterface::bindVexoAccount(const QString& password, const QString& loginCookies)
{
    return post(passportUrl(QStringLiteral("/api/account/bind")),
                {{QStringLiteral("password"), password}, {QStringLiteral("logincookie"), loginCookies}});
}
