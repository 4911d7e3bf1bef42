#include "BirthdayBackendStage.h"

#include "UserDatabaseSetUp.h"

#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

using namespace Qt::StringLiterals;

devserver::DevServerOptions BirthdayBackendStage::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void BirthdayBackendStage::SetUp()
{
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    StandInBackendTest::SetUp();
    clock->setWallTime(QDateTime::currentDateTime());
    platform::Clock::setShared(clock);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
    ASSERT_TRUE(signIn(kZhangLei, u"2021110101@1001"_s, u"tv100001"_s));
    ASSERT_TRUE(storetest::setUpUserDatabases(m_cache.path(), kZhangLei));
    BirthdayWishesInterfaceInstance::registerInterface(InterfaceFactory::factory());
    m_observers.addObserverExt(u"1903"_s, [this](const platform::Notification& notification) {
        if (const UiNotification* event = UiNotification::from(notification))
            announced.append(event->exData().value<ChatMsgPtr>());
    });
}

void BirthdayBackendStage::TearDown()
{
    EXPECT_TRUE(settle());
    m_observers.removeAllObservers();
    BirthdayWishesRequestManager::sharedManager()->destoryManager();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Clock::setShared(nullptr);
    platform::Bundle::setMainResourcePath({});
    StandInBackendTest::TearDown();
}

bool BirthdayBackendStage::signIn(quint64 uid, const QString& account, const QString& password)
{
    const QString sid = testsupport::loginSession(server(), account, password);
    if (sid.isEmpty())
        return false;
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrSid(sid);
    user.setQwUid(uid);
    user.setDwUnitId(testsupport::kSeedUnitId);
    user.setUserType(1);
    return true;
}

void BirthdayBackendStage::script(const QString& path, int status, const QJsonObject& body)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
}

bool BirthdayBackendStage::settle()
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); },
                                      [] { return pendingDispatchCount() == 0; });
}
