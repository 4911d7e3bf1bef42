#include "DevServerFixture.h"

#include "SecurityCentreTestClient.h"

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

} // namespace devserver_test
