#include "testsupport/HostileReplies.h"

#include "testsupport/BackendControl.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

QJsonObject HostileReply::scriptedFor(const QString& path, int times, bool prefix) const
{
    QJsonObject scripted = script;
    scripted.insert(QStringLiteral("path"), path);
    scripted.insert(QStringLiteral("times"), times);
    if (prefix)
        scripted.insert(QStringLiteral("prefix"), true);
    return scripted;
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
    const QJsonValue whole = envelope(QJsonArray{oneEntry, oneEntry});
    const QByteArray wholeText = whole.isArray() ? QJsonDocument(whole.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(whole.toObject()).toJson(QJsonDocument::Compact);
    const auto json = [](const QJsonValue& body) {
        return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}};
    };
    return {
        {QStringLiteral("200 with an empty body"),
         QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("contentType"), QStringLiteral("application/json")}}},
        {QStringLiteral("200 with an object where the list belongs"), json(envelope(oneEntry))},
        {QStringLiteral("200 with a list of junk entries"),
         json(envelope(QJsonArray{7, QJsonValue::Null, QStringLiteral("entry")}))},
        {QStringLiteral("200 with a count of \"many\" and an object of data"),
         json(QJsonObject{{QStringLiteral("total"), QStringLiteral("many")},
                          {QStringLiteral("data"), QJsonObject{{QStringLiteral("1"), oneEntry}}}})},
        {QStringLiteral("200 with a body cut short"),
         QJsonObject{{QStringLiteral("status"), 200},
                     {QStringLiteral("body"), QString::fromUtf8(wholeText.left(wholeText.size() / 2))},
                     {QStringLiteral("contentType"), QStringLiteral("application/json")}}},
        {QStringLiteral("500 with an HTML page"),
         QJsonObject{{QStringLiteral("status"), 500},
                     {QStringLiteral("body"), QStringLiteral("<html><body>Internal Server Error</body></html>")},
                     {QStringLiteral("contentType"), QStringLiteral("text/html")}}},
        {QStringLiteral("a reset connection"), QJsonObject{{QStringLiteral("fault"), QStringLiteral("reset")}}},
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
