#include "testbackend/StandInBackendTest.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <thread>

namespace testsupport {

void StandInBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = startStandInBackend(m_configDir);
    ASSERT_NE(m_server, nullptr);
}

void StandInBackendTest::TearDown()
{
    m_server.reset();
    platform::Bundle::setMainResourcePath({});
}

void StandInBackendTest::control(const QString& path, const QJsonObject& body)
{
    BackendControl(m_server->controlUrl()).post(path, body);
}

QJsonObject StandInBackendTest::controlGet(const QString& path)
{
    return BackendControl(m_server->controlUrl()).get(path);
}

int StandInBackendTest::count(const QString& path, const QString& site)
{
    return BackendControl(m_server->controlUrl()).count(path, site);
}

QString signInSeededTeacher(const devserver::DevServer& server)
{
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();
    QString sid;
    StandInBackendTest::inBackground([&] {
        BaseHTTPRequestOperationManager manager(server.baseUrl());
        std::optional<platform::Error> error;
        const auto operation = manager.POSTSynchronous(
            QStringLiteral("/passport/login1"),
            QVariantMap{{QStringLiteral("account"), QStringLiteral("T2001@1001")},
                        {QStringLiteral("password"), QStringLiteral("tv200001")},
                        {QStringLiteral("blowfish"), QStringLiteral("demo-blowfish")},
                        {QStringLiteral("clientinfo"), QVariantMap()}},
            &error);
        if (operation && !error)
            sid = operation->responseObject().toMap().value(QStringLiteral("sid")).toString();
    });
    EXPECT_FALSE(sid.isEmpty()) << "the seeded teacher could not sign in";
    if (sid.isEmpty())
        return sid;
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kSeedTeacherUid);
    user.setDwUnitId(kSeedUnitId);
    user.setUserType(1);
    user.setStrSid(sid);
    return sid;
}

void StandInBackendTest::inBackground(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

} // namespace testsupport
