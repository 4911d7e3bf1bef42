#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/TovaneUnvOrgInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackendTest.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

void OrgSyncEnvironment::SetUp()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    TovaneUnvOrgInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    users->clear();
    // Made before the request manager, so that the university's update manager holds it.
    ASSERT_TRUE(registry.orgInterface());
    OrgBackendTest::SetUp();
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), testsupport::kSeedTeacherUid, 1);
    ASSERT_TRUE(m_databasesOpen);
}

void OrgSyncEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    OrgBackendTest::TearDown();
}

void OrgSyncEnvironment::expectPagingByVersion(const VersionFeed& feed)
{
    SCOPED_TRACE(feed.name);
    // Records carrying their version only: each feed applies such a record as nothing.
    const auto page = [&](quint64 first, int size) {
        QJsonArray records;
        for (int i = 0; i < size; ++i)
            records.append(QJsonObject{{u"unit_id"_s, static_cast<qint64>(testsupport::kSeedUnitId)},
                                       {feed.versionKey, static_cast<qint64>(first + i)}});
        return records;
    };
    struct Case {
        const char* name;
        int status;
        QJsonValue reply;
        QStringList starts;
        bool applied;
    };
    const QJsonObject down{{u"msg"_s, u"down"_s}};
    const Case cases[] = {
        {"a full page continues from its last version, an empty one ends it", 200, page(100001, 100),
         {u"100000"_s, u"100100"_s}, true},
        {"a short page ends it", 200, page(100001, 3), {u"100000"_s}, true},
        {"an empty page ends it", 200, page(100001, 0), {u"100000"_s}, true},
        {"a full page ending at the start ends it", 200, page(99901, 100), {u"100000"_s}, true},
        {"a full page of older versions ends it", 200, page(400, 100), {u"100000"_s}, true},
        {"a page the server fails is a failure", 500, down, {u"100000"_s}, false},
        {"a reply that is no list of records is a failure", 200, down, {u"100000"_s}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype seen = queries(feed.path).size();
        script(feed.path, c.status, c.reply);
        bool applied = !c.applied;
        inBackground([&] { applied = feed.run(100000); });
        EXPECT_EQ(applied, c.applied);
        const QList<QUrlQuery> asked = queries(feed.path);
        QStringList starts;
        for (qsizetype i = seen; i < asked.size(); ++i)
            starts.append(asked[i].queryItemValue(feed.startItem));
        EXPECT_EQ(starts, c.starts);
    }
}
