#include "devserver/core/detail/PublicPlatformService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/PublicDocuments.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonDocument>

#include <limits>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kDefaultPage = 20;
constexpr int kMostPerPage = std::numeric_limits<int>::max();
const QList<quint64> kLogoSizes{100, 40};

QString queryText(const HttpRequest& request, const QString& name)
{
    return request.query().queryItemValue(name, QUrl::FullyDecoded);
}

// The list requests' parameters: all numbers, "size" above 0.
std::optional<HttpResponse> checkListParameters(const HttpRequest& request)
{
    QueryReader query(request);
    query.number(QStringLiteral("type"));
    query.number(QStringLiteral("status"));
    query.number(QStringLiteral("start"));
    query.pageSize(QStringLiteral("size"), kDefaultPage, kMostPerPage);
    return query.ok() ? std::nullopt : std::optional(query.refusal());
}

// "pspid", and the numbers named, must be decimal numbers.
std::function<std::optional<HttpResponse>(const HttpRequest&)> numbersRequired(QStringList names)
{
    return [names = std::move(names)](const HttpRequest& request) -> std::optional<HttpResponse> {
        QueryReader query(request);
        for (const QString& name : names)
            query.requiredNumber(name);
        return query.ok() ? std::nullopt : std::optional(query.refusal());
    };
}

bool typeMatches(const PublicAccount& account, quint64 type)
{
    return type == 0 || quint64(account.type) == type;
}

HttpResponse unknownAccount()
{
    return errorReply(404, QStringLiteral("公众号不存在"));
}

} // namespace

void PublicPlatformService::addRoutes(ServiceRouter& router)
{
    const auto withAccount = [this](std::function<HttpResponse(const HttpRequest&, const PublicAccount&)> handler) {
        return [this, handler = std::move(handler)](const HttpRequest& request, quint64) {
            const PublicAccount* account = m_platform.find(queryText(request, QStringLiteral("pspid")));
            return account ? handler(request, *account) : unknownAccount();
        };
    };
    addWithSid(router, QStringLiteral("/Vexou/psp/sublist"), checkListParameters,
               [this](const HttpRequest& request, quint64 uid) { return subList(request, uid); });
    addWithSid(router, QStringLiteral("/Vexou/psp/defaultlist"), checkListParameters,
               [this](const HttpRequest& request, quint64 uid) { return defaultList(request, uid); });
    addWithSid(router, QStringLiteral("/Vexou/psp/info"), numbersRequired({QStringLiteral("pspid")}),
               withAccount([this](const HttpRequest&, const PublicAccount& account) { return info(account); }));
    addWithSid(
        router, QStringLiteral("/Vexou/psp/search"),
        [](const HttpRequest& request) -> std::optional<HttpResponse> {
            if (queryText(request, QStringLiteral("name")).trimmed().isEmpty())
                return errorReply(400, QStringLiteral("参数 name 不能为空"));
            if (auto refusal = checkListParameters(request))
                return refusal;
            const quint64 type = QueryReader(request).number(QStringLiteral("type"));
            if (type > 2)
                return errorReply(400, QStringLiteral("参数 type 只能是 1 或 2"));
            return std::nullopt;
        },
        [this](const HttpRequest& request, quint64) { return search(request); });
    addWithSid(router, QStringLiteral("/Vexou/menu/get"), numbersRequired({QStringLiteral("pspid")}),
               withAccount([this](const HttpRequest&, const PublicAccount& account) {
                   return jsonReply(QJsonObject{{QStringLiteral("menu"), QJsonObject{{QStringLiteral("button"), menuOf(account)}}}});
               }));
    addWithSid(router, QStringLiteral("/Vexou/media/logo"), numbersRequired({QStringLiteral("pspid"), QStringLiteral("size")}),
               withAccount([this](const HttpRequest& request, const PublicAccount& account) {
                   return logoUrl(account, QueryReader(request).number(QStringLiteral("size")));
               }));
    addWithSid(router, QStringLiteral("/Vexou/article"), numbersRequired({QStringLiteral("pspid"), QStringLiteral("id")}),
               withAccount([this](const HttpRequest& request, const PublicAccount& account) {
                   return article(account, QueryReader(request).number(QStringLiteral("id")));
               }));
    router.add("GET", QStringLiteral("/Vexou/media/psplogo"),
               [this](const HttpRequest& request) { return finish(logo(request)); });
}

void PublicPlatformService::addWithSid(ServiceRouter& router, const QString& path,
                                       std::function<std::optional<HttpResponse>(const HttpRequest&)> check,
                                       Handler handler)
{
    router.add("GET", path, [this, check = std::move(check), handler = std::move(handler)](const HttpRequest& request) {
        if (auto refusal = check(request))
            return finish(*refusal);
        const Session* session = m_sessions.find(queryText(request, QStringLiteral("sid")));
        if (!session || session->expired)
            return finish(errorReply(401, QStringLiteral("sid 无效或已过期")));
        return finish(handler(request, session->uid));
    });
}

HttpResponse PublicPlatformService::finish(HttpResponse reply) const
{
    if (reply.headers().value("Content-Type").startsWith("application/json"))
        reply.setHeader("Content-Type", m_contentType + "; charset=utf-8");
    if (m_latency.count() > 0)
        reply.setDelay(m_latency);
    return reply;
}

QJsonArray PublicPlatformService::menuOf(const PublicAccount& account) const
{
    QByteArray json = QJsonDocument(account.menu).toJson(QJsonDocument::Compact);
    json.replace("{base}", m_base.toUtf8());
    return QJsonDocument::fromJson(json).array();
}

QJsonValue PublicPlatformService::pspidValue(const PublicAccount& account) const
{
    // Ids above 2^53 would lose digits as a JSON number; the seed's stay well below.
    return m_pspidAsNumber ? QJsonValue(account.pspid.toLongLong()) : QJsonValue(account.pspid);
}

QJsonObject PublicPlatformService::listRecord(const PublicAccount& account) const
{
    return {{QStringLiteral("pspid"), pspidValue(account)},
            {QStringLiteral("name"), account.name},
            {QStringLiteral("description"), account.description},
            {QStringLiteral("subcount"), m_platform.followerCount(account)},
            {QStringLiteral("subway"), account.subway},
            {QStringLiteral("type"), account.type}};
}

QJsonObject PublicPlatformService::page(const HttpRequest& request, const QList<QJsonObject>& records) const
{
    QueryReader query(request);
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kDefaultPage, kMostPerPage);
    QJsonArray psp;
    for (quint64 i = start; i < quint64(records.size()) && psp.size() < size; ++i)
        psp.append(records.at(qsizetype(i)));
    return {{QStringLiteral("psp"), psp}};
}

HttpResponse PublicPlatformService::subList(const HttpRequest& request, quint64 uid) const
{
    QueryReader query(request);
    const quint64 type = query.number(QStringLiteral("type"));
    const bool followed = query.number(QStringLiteral("status"), 1) == 1;
    QList<QJsonObject> records;
    for (const PublicAccount& account : m_platform.accounts()) {
        if (m_platform.follows(uid, account) != followed || !typeMatches(account, type))
            continue;
        QJsonObject record = listRecord(account);
        record.insert(QStringLiteral("status"), followed ? 1 : 2);
        record.insert(QStringLiteral("regtype"), qint64(account.regtype));
        record.insert(QStringLiteral("psp_status"), account.pspStatus);
        record.insert(QStringLiteral("appmark"), account.appmark);
        records.append(record);
    }
    return jsonReply(page(request, records));
}

HttpResponse PublicPlatformService::defaultList(const HttpRequest& request, quint64 uid) const
{
    const quint64 type = QueryReader(request).number(QStringLiteral("type"));
    QList<QJsonObject> records;
    for (const PublicAccount& account : m_platform.accounts()) {
        if (!account.isCompulsory() || !typeMatches(account, type))
            continue;
        QJsonObject record = listRecord(account);
        record.insert(QStringLiteral("status"), m_platform.follows(uid, account) ? 1 : 2);
        record.insert(QStringLiteral("sub_time"), account.created.toString(QStringLiteral("yyyyMMdd")));
        record.insert(QStringLiteral("unsub_time"), QString());
        records.append(record);
    }
    return jsonReply(page(request, records));
}

HttpResponse PublicPlatformService::search(const HttpRequest& request) const
{
    const QString name = queryText(request, QStringLiteral("name")).trimmed();
    const quint64 type = QueryReader(request).number(QStringLiteral("type"));
    QList<QJsonObject> records;
    for (const PublicAccount& account : m_platform.accounts()) {
        if (!account.isDeregistered() && typeMatches(account, type) && account.name.contains(name, Qt::CaseInsensitive))
            records.append(listRecord(account));
    }
    return jsonReply(page(request, records));
}

HttpResponse PublicPlatformService::info(const PublicAccount& account) const
{
    QJsonObject record = listRecord(account);
    const QString logo = QStringLiteral("%1/Vexou/media/psplogo?pspid=%2&size=100").arg(m_base, account.pspid);
    record.insert(QStringLiteral("status"), account.status);
    record.insert(QStringLiteral("qrurl"), logo);
    record.insert(QStringLiteral("auth"), account.auth);
    record.insert(QStringLiteral("mode"), account.mode);
    record.insert(QStringLiteral("logo"), QStringLiteral("psplogo/%1/%2.png").arg(account.pspid).arg(account.logoVersion));
    record.insert(QStringLiteral("url"), logo);
    record.insert(QStringLiteral("star"), account.star);
    record.insert(QStringLiteral("regtype"), qint64(account.regtype));
    record.insert(QStringLiteral("psp_status"), account.pspStatus);
    record.insert(QStringLiteral("appmark"), account.appmark);
    return jsonReply(record);
}

HttpResponse PublicPlatformService::logoUrl(const PublicAccount& account, quint64 size) const
{
    // The logo's version keeps a changed logo from being taken for the cached one.
    return jsonReply(QJsonObject{
        {QStringLiteral("url"), QStringLiteral("%1/Vexou/media/psplogo?pspid=%2&size=%3&v=%4&uid={uid}&sid={sid}&cid={cid}")
                                    .arg(m_base, account.pspid)
                                    .arg(size)
                                    .arg(account.logoVersion)}});
}

HttpResponse PublicPlatformService::logo(const HttpRequest& request) const
{
    QueryReader query(request);
    query.requiredNumber(QStringLiteral("pspid"));
    const quint64 size = query.requiredNumber(QStringLiteral("size"));
    if (!query.ok())
        return query.refusal();
    if (!kLogoSizes.contains(size))
        return errorReply(400, QStringLiteral("参数 size 只能是 100 或 40"));
    const PublicAccount* account = m_platform.find(queryText(request, QStringLiteral("pspid")));
    if (!account)
        return unknownAccount();
    const quint64 look = qHash(account->pspid) * 31 + quint64(account->logoVersion);
    return HttpResponse::bytes(PictureMaker::avatarPng(look, int(size)), "image/png");
}

HttpResponse PublicPlatformService::article(const PublicAccount& account, quint64 articleId) const
{
    for (const auto& each : PublicDocuments::articlesOf(account)) {
        if (quint64(each.id) != articleId)
            continue;
        QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                      "<title>%1</title></head>\n<body>\n<h1>%1</h1>\n<p class=\"from\">%2</p>\n")
                           .arg(each.title.toHtmlEscaped(), account.name.toHtmlEscaped());
        for (const QString& paragraph : each.paragraphs)
            html += QStringLiteral("<p>%1</p>\n").arg(paragraph.toHtmlEscaped());
        html += QStringLiteral("</body></html>\n");
        return HttpResponse::bytes(html.toUtf8(), "text/html; charset=utf-8");
    }
    return errorReply(404, QStringLiteral("文章不存在"));
}

} // namespace devserver::detail
