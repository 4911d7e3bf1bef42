#include "ForumFixture.h"

#include <QJsonDocument>

namespace devserver_test {

TestHttpClient::Headers ForumTestClient::headers(const QByteArray& replace, const QByteArray& value) const
{
    const QList<QPair<QByteArray, QByteArray>> all{{"SID", m_sid.toLatin1()}, {"TAGID", "1"},
                                                   {"CUID", QByteArray::number(m_uid)}, {"CLIENTTYPE", "iphone"},
                                                   {"CLOUDID", "1"}, {"APPID", "1"}, {"APIKEY", "forum"}};
    TestHttpClient::Headers headers;
    for (const auto& [name, fieldValue] : all) {
        if (name != replace)
            headers.append(qMakePair(name, fieldValue));
        else if (!value.isEmpty())
            headers.append(qMakePair(name, value));
    }
    return headers;
}

HttpResult ForumTestClient::get(const QString& path) const
{
    return m_http->send("GET", QStringLiteral("/mg/api/aid/") + path, {}, headers());
}

HttpResult ForumTestClient::post(const QString& path, const QJsonObject& body) const
{
    return m_http->postJson(QStringLiteral("/mg/api/aid/") + path, body, headers());
}

HttpResult ForumTestClient::put(const QString& path, const QJsonObject& body) const
{
    TestHttpClient::Headers withType = headers();
    withType.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return m_http->send("PUT", QStringLiteral("/mg/api/aid/") + path, QJsonDocument(body).toJson(QJsonDocument::Compact),
                        withType);
}

HttpResult ForumTestClient::del(const QString& path) const
{
    return m_http->send("DELETE", QStringLiteral("/mg/api/aid/") + path, {}, headers());
}

QJsonObject ForumTestClient::json(const QByteArray& method, const QString& path, const QJsonObject& body) const
{
    const HttpResult result = method == "GET" ? get(path) : method == "POST" ? post(path, body)
                            : method == "PUT" ? put(path, body)
                                              : del(path);
    EXPECT_EQ(result.status, 200) << method.toStdString() << " " << path.toStdString() << ": " << result.body.toStdString();
    return result.json();
}

QString ForumTestClient::escape(const QString& keyword)
{
    return QString::fromLatin1(keyword.toUtf8().toPercentEncoding({}, "-._"));
}

ForumTestClient ForumTest::forumAs(const QString& jobNumber, quint64 uid)
{
    const QString sid = jobNumberLogin(jobNumber, QStringLiteral("tv%1").arg(uid));
    EXPECT_FALSE(sid.isEmpty()) << jobNumber.toStdString();
    return ForumTestClient(http(), sid, uid);
}

QList<quint64> ForumTest::ids(const QJsonObject& page, const QString& key, const QString& idKey)
{
    QList<quint64> found;
    for (const auto& value : page.value(key).toArray())
        found.append(quint64(value.toObject().value(idKey).toInteger()));
    return found;
}

QList<int> ForumTest::pageSizesByTime(const ForumTestClient& client, const QString& pathBeforeSize, qint64 size,
                                      const QString& key)
{
    QList<int> sizes;
    qint64 maxTs = 0;
    for (int guard = 0; guard < 50; ++guard) {
        const QString path = pathBeforeSize + (maxTs ? QStringLiteral("max_ts/%1/").arg(maxTs) : QString())
                           + QStringLiteral("size/%1").arg(size);
        const QJsonObject page = client.getJson(path);
        const int count = int(page.value(key).toArray().size());
        sizes.append(count);
        if (count == 0)
            break;
        maxTs = page.value(QStringLiteral("min_ts")).toInteger();
    }
    return sizes;
}

} // namespace devserver_test
