#include "SquareBackendEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/db/SquareDao.h"
#include "square/service/SquareService.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"

#include "UserStoreEnvironment.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

void SquareBackendEnvironment::SetUp()
{
    StandInBackendTest::SetUp();
    m_sid = signInTeacher();
    ASSERT_FALSE(m_sid.isEmpty());
    InterfaceFactory& registry = InterfaceFactory::factory();
    LifeSquareInterface::registerInterface(registry);
    ASSERT_TRUE(registry.interfaceFor(InterfaceFactory::kLifeSquareInterface));
    ASSERT_TRUE(setUpDatabases(testsupport::kSeedTeacherUid));
}

void SquareBackendEnvironment::TearDown()
{
    // Stores still queued finish before the databases go.
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    StandInBackendTest::TearDown();
}

bool SquareBackendEnvironment::setUpDatabases(quint64 uid)
{
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), uid);
    return m_databasesOpen;
}

QString SquareBackendEnvironment::signInStudent()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    m_databasesOpen = false;
    const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
    if (sid.isEmpty())
        return sid;
    CurUserInfo::instance().setQwUid(kStudentUid);
    CurUserInfo::instance().setStrSid(sid);
    return setUpDatabases(kStudentUid) ? sid : QString();
}

void SquareBackendEnvironment::script(const QString& path, int status, const QJsonValue& body, int times, int stallMs)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"server"_s, u"main"_s}, {u"times"_s, times},
                                    {u"status"_s, status}, {u"body"_s, body}, {u"stallMs"_s, stallMs}});
}

SquareBackendEnvironment::Refresh SquareBackendEnvironment::refresh()
{
    Refresh result;
    bool done = false;
    auto service = ZqBaseService::create<SquareService>();
    service->getSquareInfoWithSuccussBlock(
        [&](const std::shared_ptr<SquareInfo>& info) {
            result.info = info;
            done = true;
        },
        [&](const QString& message) {
            result.failure = message;
            done = true;
        });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    // The write-back is queued after the delivery.
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    return result;
}

std::shared_ptr<SquareInfo> SquareBackendEnvironment::storedCopy()
{
    return SquareDao::getSquareInfo();
}
