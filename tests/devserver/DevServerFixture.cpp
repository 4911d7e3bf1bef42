#include "DevServerFixture.h"

#include "SecurityCentreTestClient.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

namespace devserver_test {

void DevServerTest::SetUp()
{
    restart();
}

void DevServerTest::restart()
{
    m_http.reset();
    m_controls.reset();
    m_server.reset();
    devserver::DevServerOptions options;
    options.stateFolder = m_state.path();
    options.seedFile = m_seedFile;
    options.microblogPath = m_microblogPath;
    options.engagementBenchmarkSeed = m_engagementBenchmarkSeed;
    auto started = devserver::DevServer::start(options);
    ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
    m_server = std::move(started).value();
    m_http = std::make_unique<TestHttpClient>(m_server->baseUrl(), m_server->clientSslConfiguration());
    m_controls = std::make_unique<TestHttpClient>(m_server->controlUrl(), QSslConfiguration());
}

void DevServerTest::control(const QString& path, const QJsonObject& body)
{
    const HttpResult result = m_controls->postJson(path, body);
    ASSERT_EQ(result.status, 200) << path.toStdString() << ": " << result.body.toStdString();
}

QString DevServerTest::jobNumberLogin(const QString& jobNumber, const QString& password)
{
    const HttpResult result = m_http->postJson(QStringLiteral("/passport/login1"),
                                               {{QStringLiteral("account"), jobNumber},
                                                {QStringLiteral("password"), password},
                                                {QStringLiteral("blowfish"), QStringLiteral("bf-job")},
                                                {QStringLiteral("unitcode"), seed::kUnitCode},
                                                {QStringLiteral("clientinfo"), QJsonObject()}});
    return result.status == 200 ? result.json().value(QStringLiteral("sid")).toString() : QString();
}

HttpResult DevServerTest::accountLogin(const QString& account, const QString& password, const QString& blowfish)
{
    SecurityCentreTestClient centre(*m_http);
    EXPECT_EQ(centre.init().code, 20180);
    const auto reply = centre.login(account, password);
    EXPECT_EQ(reply.code, 20050);
    return m_http->postJson(QStringLiteral("/passport/cookielogin"),
                            {{QStringLiteral("cookie"), QString::fromUtf8(centre.cookieOf(reply))},
                             {QStringLiteral("blowfish"), blowfish},
                             {QStringLiteral("clientinfo"), QJsonObject()}});
}

int DevServerTest::count(const QString& path, const QString& site)
{
    return m_controls->get(QStringLiteral("/control/counts")).json().value(site).toObject().value(path).toInt();
}

QList<DevServerTest::ScriptedReply> DevServerTest::scriptedReplies(int businessStatus, const QJsonObject& businessBody,
                                                                   const QJsonObject& stalledBody)
{
    const auto compact = [](const QJsonObject& body) { return QJsonDocument(body).toJson(QJsonDocument::Compact); };
    return {
        {"404", {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("no")}}}}, 404, "no"},
        {"500", {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QStringLiteral("oops")}}, 500, "oops"},
        {"business error", {{QStringLiteral("status"), businessStatus}, {QStringLiteral("body"), businessBody}}, businessStatus, compact(businessBody)},
        {"stall", {{QStringLiteral("stallMs"), 50}, {QStringLiteral("body"), stalledBody}}, 200, compact(stalledBody)},
        // A client tries a GET again on a reset kept-alive connection: reset every try.
        {"reset", {{QStringLiteral("fault"), QStringLiteral("reset")}, {QStringLiteral("times"), 10}}, 0, {}},
    };
}

void DevServerTest::scriptPrefix(const QString& prefix, const ScriptedReply& reply)
{
    QJsonObject script = reply.script;
    script.insert(QStringLiteral("path"), prefix);
    script.insert(QStringLiteral("prefix"), true);
    control(QStringLiteral("/control/script"), script);
}

void DevServerTest::unscriptPrefix(const QString& prefix)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), prefix}, {QStringLiteral("prefix"), true}, {QStringLiteral("times"), 0}});
}

void DevServerTest::expectControlRefusals(const QList<std::pair<QString, QJsonObject>>& refusals)
{
    for (const auto& [path, body] : refusals) {
        const HttpResult answer = m_controls->postJson(path, body);
        EXPECT_EQ(answer.status, 400) << path.toStdString() << ": " << answer.body.toStdString();
        EXPECT_TRUE(answer.hasMessage()) << path.toStdString();
    }
}

QByteArray DevServerTest::pngPicture(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace devserver_test
