#include "WelcomeBackendTest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"

#include "UserDatabaseSetUp.h"
#include "testsupport/Wait.h"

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

void WelcomeBackendTest::TearDown()
{
    closeDatabases();
    CurUserInfo::instance().setQwUid(0);
    StandInBackendTest::TearDown();
}

void WelcomeBackendTest::openDatabasesOf(quint64 uid)
{
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), uid);
    ASSERT_TRUE(m_databasesOpen);
}

void WelcomeBackendTest::closeDatabases()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    m_databasesOpen = false;
}

bool WelcomeBackendTest::countedWorkDone()
{
    return testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience);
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

void WelcomeBackendTest::script(const QString& path, int status, const QJsonValue& body, bool prefix, int times,
                                int stallMs)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                {QStringLiteral("status"), status},
                                                {QStringLiteral("body"), body},
                                                {QStringLiteral("prefix"), prefix},
                                                {QStringLiteral("times"), times},
                                                {QStringLiteral("stallMs"), stallMs}});
}
