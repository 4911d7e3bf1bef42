#include "UserBackendFixture.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

#include <QFile>

#include <thread>

namespace user_test {

void UserBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = testsupport::startStandInBackend(m_configDir);
    ASSERT_NE(m_server, nullptr);
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();

    // The teacher's job-number login, for a live session.
    const QString sid = testsupport::loginSession(*m_server, QStringLiteral("T2001@1001"), QStringLiteral("tv200001"));
    ASSERT_FALSE(sid.isEmpty());
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kTeacherUid);
    user.setDwUnitId(kUnitId);
    user.setUserType(1);
    user.setStrSid(sid);

    const QString database = m_configDir.filePath(QStringLiteral("user.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    m_queue = DbQueue::databaseQueueWithPath(database);
    ASSERT_TRUE(m_queue);
}

void UserBackendTest::TearDown()
{
    m_server.reset();
    m_queue.reset();
    platform::Bundle::setMainResourcePath({});
}

void UserBackendTest::control(const QString& path, const QJsonObject& body)
{
    testsupport::BackendControl(m_server->controlUrl()).post(path, body);
}

int UserBackendTest::count(const QString& path)
{
    return testsupport::BackendControl(m_server->controlUrl()).count(path);
}

void UserBackendTest::inBackground(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

} // namespace user_test
