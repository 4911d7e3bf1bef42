#include "WelcomeBackendTest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "testbackend/StandInBackend.h"

#include <QJsonObject>

devserver::DevServerOptions WelcomeBackendTest::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void WelcomeBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();
    signIn(kJunior, QStringLiteral("2025110101"));
}

void WelcomeBackendTest::signIn(quint64 uid, const QString& studentNumber)
{
    m_sid = testsupport::loginSession(server(), studentNumber + QStringLiteral("@1001"), QStringLiteral("tv%1").arg(uid));
    ASSERT_FALSE(m_sid.isEmpty());
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrSid(m_sid);
    user.setQwUid(uid);
    user.setDwUnitId(kUnit);
}

loopback_http::HttpRequest WelcomeBackendTest::lastRequest(const QString& path)
{
    const auto requests = server().requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path() == path)
            return *it;
    }
    ADD_FAILURE() << "no request on " << path.toStdString();
    return {};
}

void WelcomeBackendTest::script(const QString& path, int status, const QJsonValue& body, bool prefix, int times)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                {QStringLiteral("status"), status},
                                                {QStringLiteral("body"), body},
                                                {QStringLiteral("prefix"), prefix},
                                                {QStringLiteral("times"), times}});
}
