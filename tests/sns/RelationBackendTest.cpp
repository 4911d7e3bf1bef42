#include "RelationBackendTest.h"

#include "UserDatabaseSetUp.h"
#include "UserStoreEnvironment.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/net/YbNetReqSNS.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/Wait.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

void RelationBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    ASSERT_TRUE(m_server);
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();
    const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
    ASSERT_FALSE(sid.isEmpty());
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kZhangLei);
    user.setDwUnitId(testsupport::kSeedUnitId);
    user.setUserType(1);
    user.setStrSid(sid);
    SNSModuleInterfaceInstance::registerInterface(InterfaceFactory::factory());
    (void)InterfaceFactory::factory().snsInterface();
    ASSERT_TRUE(storetest::setUpUserDatabases(m_cache.path(), kZhangLei));
}

void RelationBackendTest::TearDown()
{
    YbNetReqSNS::deleteSnsV2Manager();
    if (const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory()))
        database->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    StandInBackendTest::TearDown();
}

devserver::DevServerOptions RelationBackendTest::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

SNSOperationBlock RelationBackendTest::recordInto(std::optional<Answer>& answer, int* calls)
{
    return [&answer, calls](const std::shared_ptr<HTTPRequestOperation>& operation, const QString& text, bool success,
                            const QVariant& result) {
        answer = Answer{text, success, result, static_cast<bool>(operation)};
        if (calls)
            ++*calls;
    };
}

bool RelationBackendTest::waitFor(const std::optional<Answer>& answer)
{
    const bool came = testsupport::waitUntil([&answer] { return answer.has_value(); }, testsupport::kBackendPatience);
    EXPECT_TRUE(came) << "no answer";
    return came;
}

void RelationBackendTest::script(const QString& path, int status, const QJsonValue& body, int times, bool prefix)
{
    control(u"/control/script"_s,
            QJsonObject{{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, times}, {u"prefix"_s, prefix}});
}

QStringList RelationBackendTest::followRows()
{
    return storetest::userColumn(u"select kivuid from followRelation order by kivuid"_s);
}

QStringList RelationBackendTest::blackRows()
{
    return storetest::userColumn(u"select kivuid from blackRelation order by kivuid"_s);
}

QByteArray RelationBackendTest::lastHeader(const QString& path, const char* field)
{
    QByteArray value;
    for (const auto& request : server().requests()) {
        if (request.path() == path)
            value = request.header(field);
    }
    return value;
}
