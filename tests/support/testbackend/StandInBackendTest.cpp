#include "testbackend/StandInBackendTest.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <thread>

namespace testsupport {

void StandInBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = startStandInBackend(m_configDir, backendOptions());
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
    const QString sid = loginSession(server, QStringLiteral("T2001@1001"), QStringLiteral("tv200001"));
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
