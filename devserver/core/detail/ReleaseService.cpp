#include "devserver/core/detail/ReleaseService.h"

#include "devserver/core/ClientConfig.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/PropertyList.h"

#include <QJsonArray>

namespace devserver::detail {

ReleaseService::ReleaseService(QString versionText) : m_versionText(std::move(versionText))
{
}

void ReleaseService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/api/release"),
               [this](const loopback_http::HttpRequest& request) { return release(request); });
    router.add("GET", QStringLiteral("/lookup"),
               [this](const loopback_http::HttpRequest& request) { return appStoreLookup(request); });
}

qint64 ReleaseService::versionNumber(const QString& versionText)
{
    qint64 number = 0;
    for (const QString& part : versionText.split(QLatin1Char('.')))
        number = number * 100 + part.toLongLong();
    while (number > 0 && number < 1000000)
        number *= 100;
    return number;
}

loopback_http::HttpResponse ReleaseService::release(const loopback_http::HttpRequest& request) const
{
    const QUrlQuery& query = request.query();
    if (const auto appid = JsonReader::toUnsigned(query.queryItemValue(QStringLiteral("appid"))); appid && m_separate) {
        const QString product = query.queryItemValue(QStringLiteral("product"));
        const QString type = query.queryItemValue(QStringLiteral("type"));
        if (auto separate = m_separate(*appid, product)) {
            if (type == QLatin1String("json"))
                return jsonReply(separate->record);
            // Its own package, not this client's.
            if (type == QLatin1String("plist"))
                return manifest(product, separate->bundleId, separate->version, separate->title);
        }
    }
    const QString cver = query.queryItemValue(QStringLiteral("cver"));
    bool cverIsNumber = false;
    cver.toLongLong(&cverIsNumber);
    if (!JsonReader::toUnsigned(query.queryItemValue(QStringLiteral("appid"))) || !cverIsNumber
        || query.queryItemValue(QStringLiteral("product")).isEmpty())
        return errorReply(400, QStringLiteral("appid、product 与 cver 都是必需的"));
    const QString type = query.queryItemValue(QStringLiteral("type"));
    if (type == QLatin1String("plist"))
        return manifest(QStringLiteral("tovane"), QStringLiteral("com.tovane.campus"), m_versionText, QStringLiteral("Tovane"));
    if (type != QLatin1String("json"))
        return errorReply(400, QStringLiteral("type 只能是 json 或 plist"));
    if (m_reply)
        return *m_reply;
    return jsonReply(QJsonObject{{QStringLiteral("ver"), versionNumber(m_versionText)},
                                 {QStringLiteral("vername"), m_versionText},
                                 {QStringLiteral("isforce"), false},
                                 {QStringLiteral("notes"), QStringLiteral("当前已是最新版本。")}});
}

loopback_http::HttpResponse ReleaseService::appStoreLookup(const loopback_http::HttpRequest& request) const
{
    const QString id = request.query().queryItemValue(QStringLiteral("id"));
    if (!JsonReader::toUnsigned(id))
        return errorReply(400, QStringLiteral("id 必须是数字"));
    QJsonArray results;
    if (id == ClientConfig::kAppStoreId) {
        QUrl page = m_baseUrl;
        page.setPath(QStringLiteral("/cn/app/id") + id);
        results.append(QJsonObject{{QStringLiteral("trackId"), id.toLongLong()},
                                   {QStringLiteral("bundleId"), QStringLiteral("com.tovane.campus")},
                                   {QStringLiteral("version"), m_versionText},
                                   {QStringLiteral("trackViewUrl"), page.toString()}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("resultCount"), results.size()}, {QStringLiteral("results"), results}});
}

loopback_http::HttpResponse ReleaseService::manifest(const QString& package, const QString& bundleId,
                                                     const QString& version, const QString& title) const
{
    QUrl packageUrl = m_baseUrl;
    packageUrl.setPath(QStringLiteral("/download/%1.ipa").arg(package));
    const QVariantMap item{
        {QStringLiteral("assets"),
         QVariantList{QVariantMap{{QStringLiteral("kind"), QStringLiteral("software-package")},
                                  {QStringLiteral("url"), packageUrl.toString()}}}},
        {QStringLiteral("metadata"),
         QVariantMap{{QStringLiteral("bundle-identifier"), bundleId},
                     {QStringLiteral("bundle-version"), version},
                     {QStringLiteral("kind"), QStringLiteral("software")},
                     {QStringLiteral("title"), title}}}};
    const auto data = platform::PropertyList::toData(QVariantMap{{QStringLiteral("items"), QVariantList{item}}},
                                                     platform::PropertyListFormat::Xml);
    if (!data)
        return errorReply(500, data.error().localizedDescription());
    return loopback_http::HttpResponse::bytes(data.value(), "application/xml");
}

} // namespace devserver::detail
