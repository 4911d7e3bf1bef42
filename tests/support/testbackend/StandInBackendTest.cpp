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
    const CurUserInfo& user = CurUserInfo::instance();
    m_userBefore = {user.qwUid(), user.dwUnitId(), user.userType(), user.strSid()};
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = startStandInBackend(m_configDir, backendOptions());
    ASSERT_NE(m_server, nullptr);
}

void StandInBackendTest::TearDown()
{
    m_server.reset();
    platform::Bundle::setMainResourcePath({});
    // The next case of the process starts with the user the process had, as a fresh one does.
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(m_userBefore.uid);
    user.setDwUnitId(m_userBefore.unitId);
    user.setUserType(m_userBefore.userType);
    user.setStrSid(m_userBefore.sid);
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

namespace {

QString signInSeeded(const devserver::DevServer& server, const QString& account, const QString& password, quint64 uid)
{
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();
    const QString sid = loginSession(server, account, password);
    EXPECT_FALSE(sid.isEmpty()) << "the seeded user " << uid << " could not sign in";
    if (sid.isEmpty())
        return sid;
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(uid);
    user.setDwUnitId(kSeedUnitId);
    user.setUserType(1);
    user.setStrSid(sid);
    return sid;
}

} // namespace

QString signInSeededTeacher(const devserver::DevServer& server)
{
    return signInSeeded(server, QStringLiteral("T2001@1001"), QStringLiteral("tv200001"), kSeedTeacherUid);
}

QString signInSeededStudent(const devserver::DevServer& server)
{
    return signInSeeded(server, QStringLiteral("2021110101@1001"), QStringLiteral("tv100001"), kSeedStudentUid);
}

void StandInBackendTest::inBackground(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

} // namespace testsupport
