#include "NewsBackendEnvironment.h"

#include "news/NewsInterface.h"
#include "news/db/NewsCacheManager.h"

#include "square/LifeSquareInterface.h"

#include "photowall/core/AlbumInterfaceInstance.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

#include "UserStoreEnvironment.h"

using namespace Qt::StringLiterals;

void NewsBackendEnvironment::SetUp()
{
    StandInBackendTest::SetUp();
    m_sid = signInTeacher();
    ASSERT_FALSE(m_sid.isEmpty());
    InterfaceFactory& registry = InterfaceFactory::factory();
    LifeSquareInterface::registerInterface(registry);
    NewsInterface::registerInterface(registry);
    // The album module the picture set's album mode asks, as the app registers it.
    AlbumInterfaceInstance::registerInterface(registry);
    ASSERT_TRUE(registry.interfaceFor(InterfaceFactory::kLifeSquareInterface));
    ASSERT_TRUE(registry.interfaceFor(InterfaceFactory::kNewsInterface));
    ASSERT_TRUE(setUpDatabases(testsupport::kSeedTeacherUid));
    registry.interfaceFor(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogin();
}

void NewsBackendEnvironment::TearDown()
{
    settle();
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    StandInBackendTest::TearDown();
}

bool NewsBackendEnvironment::setUpDatabases(quint64 uid)
{
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), uid);
    return m_databasesOpen;
}

void NewsBackendEnvironment::logOut()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    registry.interfaceFor(InterfaceFactory::kNewsInterface)->handleNotifyDidLogout();
    registry.interfaceFor(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogout();
    settle();
    DatabaseInterfaceInstance::instance(registry)->releaseDatabases();
    m_databasesOpen = false;
}

void NewsBackendEnvironment::logInTeacherAgain()
{
    m_sid = signInTeacher();
    ASSERT_FALSE(m_sid.isEmpty());
    ASSERT_TRUE(setUpDatabases(testsupport::kSeedTeacherUid));
    InterfaceFactory::factory().interfaceFor(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogin();
}

void NewsBackendEnvironment::script(const QString& path, int status, const QJsonValue& body, int times, int stallMs)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"server"_s, u"main"_s}, {u"times"_s, times},
                                    {u"status"_s, status}, {u"body"_s, body}, {u"stallMs"_s, stallMs}});
}

QJsonObject NewsBackendEnvironment::emptyPage()
{
    return {{u"total"_s, 0}, {u"count"_s, 0}, {u"max_ts"_s, 0}, {u"min_ts"_s, 0}, {u"data"_s, QJsonArray()}};
}

NewsBackendEnvironment::Load NewsBackendEnvironment::load(NewsService& service, qint64 wayType)
{
    Load result;
    bool done = false;
    service.getNewsListByGetServiceMsgWayType(
        wayType,
        [&](bool flag) {
            result.flag = flag;
            done = true;
        },
        [&](const QString& message) {
            result.failure = message;
            done = true;
        });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    settle();
    return result;
}

NewsBackendEnvironment::Load NewsBackendEnvironment::loadTopic(NewsService& service, const QString& topicId, qint64 wayType)
{
    Load result;
    bool done = false;
    service.getTopicNewsListWithTopicId(
        topicId, wayType,
        [&](const std::shared_ptr<TopicInfo>& head, bool flag) {
            result.head = head;
            result.flag = flag;
            done = true;
        },
        [&](const QString& message) {
            result.failure = message;
            done = true;
        });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    settle();
    return result;
}

void NewsBackendEnvironment::settle()
{
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

QStringList NewsBackendEnvironment::ids(const QList<NewsInfoPtr>& items)
{
    QStringList list;
    for (const auto& item : items)
        list << item->newsId;
    return list;
}

QStringList NewsBackendEnvironment::cachedIds()
{
    return ids(NewsCacheManager::instance().newsInfoCache()->getAllObjects());
}
