#include "testsupport/HostileReplies.h"

#include "testsupport/BackendControl.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

QByteArray jsonText(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

QJsonObject HostileReply::scriptedFor(const QString& path, int times, bool prefix) const
{
    QJsonObject scripted{{QStringLiteral("path"), path}, {QStringLiteral("times"), times}, {QStringLiteral("status"), status}};
    if (reset)
        scripted.insert(QStringLiteral("fault"), QStringLiteral("reset"));
    if (!body.isEmpty())
        scripted.insert(QStringLiteral("body"), QString::fromUtf8(body));
    if (!contentType.isEmpty())
        scripted.insert(QStringLiteral("contentType"), QString::fromLatin1(contentType));
    if (prefix)
        scripted.insert(QStringLiteral("prefix"), true);
    return scripted;
}

loopback_http::HttpResponse HostileReply::response() const
{
    if (reset)
        return loopback_http::HttpResponse::fault(loopback_http::HttpResponse::Fault::ResetConnection);
    loopback_http::HttpResponse reply(status);
    reply.setBody(body);
    if (!contentType.isEmpty())
        reply.setHeader(QByteArrayLiteral("Content-Type"), contentType);
    return reply;
}

ListEnvelope listUnder(const QString& key)
{
    return [key](const QJsonValue& list) { return QJsonValue(QJsonObject{{key, list}}); };
}

ListEnvelope countedListUnder(const QString& key)
{
    return [key](const QJsonValue& list) {
        const qint64 entries = list.isArray() ? list.toArray().size() : 1;
        return QJsonValue(QJsonObject{{QStringLiteral("total"), entries}, {key, list}});
    };
}

ListEnvelope bareList()
{
    return [](const QJsonValue& list) { return list; };
}

QList<HostileReply> hostileListReplies(const ListEnvelope& envelope)
{
    const QJsonObject oneEntry{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("一条")}};
    const QByteArray whole = jsonText(envelope(QJsonArray{oneEntry, oneEntry}));
    const QJsonObject manyOfData{{QStringLiteral("total"), QStringLiteral("many")},
                                 {QStringLiteral("data"), QJsonObject{{QStringLiteral("1"), oneEntry}}}};
    return {
        {QStringLiteral("200 with an empty body"), 200, {}, kJson},
        {QStringLiteral("200 with an object where the list belongs"), 200, jsonText(envelope(oneEntry)), kJson},
        {QStringLiteral("200 with a list of junk entries"), 200,
         jsonText(envelope(QJsonArray{7, QJsonValue::Null, QStringLiteral("entry")})), kJson},
        {QStringLiteral("200 with a list of one empty object"), 200, jsonText(envelope(QJsonArray{QJsonObject()})), kJson},
        {QStringLiteral("200 with a record of wrong-typed fields"), 200,
         jsonText(envelope(QJsonArray{QJsonObject{{QStringLiteral("gid"), QStringLiteral("xxxx")},
                                                  {QStringLiteral("gname"), QJsonArray()}}})),
         kJson},
        {QStringLiteral("200 with a count of \"many\" and an object of data"), 200, jsonText(manyOfData), kJson},
        {QStringLiteral("200 with a body cut short"), 200, whole.left(whole.size() / 2), kJson},
        {QStringLiteral("500 with an HTML page"), 500, QByteArrayLiteral("<html><body>Internal Server Error</body></html>"),
         QByteArrayLiteral("text/html")},
        {QStringLiteral("a reset connection"), 200, {}, {}, true},
    };
}

void scriptHostileReply(const QUrl& controlUrl, const QString& path, const HostileReply& reply, bool prefix)
{
    BackendControl(controlUrl).post(QStringLiteral("/control/script"), reply.scriptedFor(path, 1000, prefix));
}

void clearScript(const QUrl& controlUrl, const QString& path, bool prefix)
{
    QJsonObject script{{QStringLiteral("path"), path}, {QStringLiteral("times"), 0}};
    if (prefix)
        script.insert(QStringLiteral("prefix"), true);
    BackendControl(controlUrl).post(QStringLiteral("/control/script"), script);
}

} // namespace testsupport
