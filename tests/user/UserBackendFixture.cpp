#include "UserBackendFixture.h"

#include <QFile>

namespace user_test {

void UserBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    ASSERT_NE(m_server, nullptr);
    ASSERT_FALSE(signInTeacher().isEmpty());

    const QString database = m_configDir.filePath(QStringLiteral("user.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    m_queue = DbQueue::databaseQueueWithPath(database);
    ASSERT_TRUE(m_queue);
}

void UserBackendTest::TearDown()
{
    StandInBackendTest::TearDown();
    m_queue.reset();
}

} // namespace user_test
