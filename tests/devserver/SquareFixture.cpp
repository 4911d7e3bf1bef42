#include "SquareFixture.h"

#include <QJsonDocument>
#include <QXmlStreamReader>

namespace devserver_test {

std::optional<AppMessageRead> AppMessageRead::xml(const QByteArray& body)
{
    AppMessageRead read;
    QXmlStreamReader reader(body);
    QString inside;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            if (reader.name() == QLatin1String("body")) {
                read.appid = attributes.value(QLatin1String("appid")).toUInt();
                read.permcode = attributes.value(QLatin1String("permcode")).toString();
                read.bussid = attributes.value(QLatin1String("bussid")).toString();
            } else if (reader.name() == QLatin1String("app")) {
                read.business = attributes.value(QLatin1String("business")).toString();
            } else {
                if (reader.name() == QLatin1String("result"))
                    read.resultValue = attributes.value(QLatin1String("value")).toString();
                inside = reader.name().toString();
                read.children.insert(inside, QString());
            }
        } else if (reader.isCharacters() && !inside.isEmpty()) {
            read.children[inside] += reader.text().toString();
        } else if (reader.isEndElement()) {
            inside.clear();
        }
    }
    if (reader.hasError() || read.appid == 0)
        return std::nullopt;
    return read;
}

std::optional<AppMessageRead> AppMessageRead::json(const QByteArray& body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    if (object.isEmpty())
        return std::nullopt;
    AppMessageRead read;
    read.appid = quint32(object.value(QStringLiteral("appid")).toInteger());
    read.permcode = object.value(QStringLiteral("permcode")).toString();
    read.bussid = object.value(QStringLiteral("bussid")).toString();
    read.msgbody = QJsonDocument::fromJson(object.value(QStringLiteral("msgbody")).toString().toUtf8()).object();
    return read;
}

HttpResult SquareTest::square(const QByteArray& method, const QString& path, const QString& sid, const QJsonObject& body)
{
    TestHttpClient::Headers headers = sid.isEmpty() ? TestHttpClient::Headers() : TestHttpClient::sessionCookie(sid);
    QByteArray bytes;
    if (method != "GET" && method != "DELETE") {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    return http().send(method, path, bytes, headers);
}

QJsonObject SquareTest::squareJson(const QString& path, const QString& sid)
{
    const HttpResult result = square("GET", path, sid);
    EXPECT_EQ(result.status, 200) << path.toStdString() << ": " << result.body.toStdString();
    return result.json();
}

std::unique_ptr<ImTestClient> SquareTest::imClient(quint64 uid, const QString& sid)
{
    auto client = std::make_unique<ImTestClient>(uid);
    EXPECT_TRUE(client->connectTo(server().imPort()));
    EXPECT_TRUE(client->logIn(sid, "113|iPhone|17|1.0|tovane"));
    return client;
}

quint16 SquareTest::groupLogin(ImTestClient& client, quint64 gid)
{
    const auto answer = client.request(cmd::GroupLogin, bodies::groupKey(QString::number(gid), 0));
    return answer ? answer->status : 0;
}

std::optional<bodies::SrvMsg> SquareTest::nextServerMessage(ImTestClient& client)
{
    const auto packet = client.expect(cmd::SrvMsg);
    if (!packet)
        return std::nullopt;
    return bodies::readSrvMsg(packet->body);
}

} // namespace devserver_test
