// The university's refresh through the installed update manager against the generated
// university: staff and student roads, and a logout in the middle of a refresh.
#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/manager/BaseOrgUpdateManager.h"
#include "org/manager/OrgUpdateManager.h"

#include "foundation/event/UiNotification.h"
#include "user/core/CurUserInfo.h"

#include "RefreshEvents.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <thread>

using namespace Qt::StringLiterals;
using storetest::userColumn;

namespace {

class OrgRefreshTest : public OrgSyncEnvironment {
protected:
    void SetUp() override
    {
        OrgSyncEnvironment::SetUp();
        manager()->initData();
    }

    static std::shared_ptr<BaseOrgUpdateManager> manager() { return BaseOrgUpdateManager::instance(); }

    QList<std::int64_t> statuses() const { return events.statuses(); }

    RefreshEvents events;
};

TEST_F(OrgRefreshTest, TheInstalledManagerRefreshesAStaffUsersDepartmentsAndClasses)
{
    ASSERT_TRUE(std::dynamic_pointer_cast<OrgUpdateManager>(manager()));
    bool ran = false;
    inBackground([&] { ran = manager()->updateOrg(); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(statuses(), QList<std::int64_t>{200});
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 1);
    EXPECT_EQ(requestCount(u"/api/class/snapshotver"_s), 1);
    EXPECT_NE(userColumn(u"select count(*) from deptuser"_s), QStringList{u"0"_s});
    EXPECT_NE(userColumn(u"select count(*) from class"_s), QStringList{u"0"_s});
}

TEST_F(OrgRefreshTest, AStudentGetsTheUnitRecordAndTheClassesOnly)
{
    CurUserInfo::instance().setUserType(2);
    inBackground([] { (void)manager()->updateOrg(); });
    EXPECT_EQ(statuses(), QList<std::int64_t>{200});
    EXPECT_EQ(requestCount(u"/api/org/unit"_s), 1);
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 0);
    EXPECT_EQ(requestCount(u"/unit/deptusers"_s), 0);
    EXPECT_EQ(userColumn(u"select count(*) from unit where unitid = 1001"_s), QStringList{u"1"_s});
    EXPECT_NE(userColumn(u"select count(*) from class"_s), QStringList{u"0"_s});
}

// The event says 200 when either step succeeded, 204 only when both failed.
TEST_F(OrgRefreshTest, TheEventSays204OnlyWhenBothStepsFailed)
{
    CurUserInfo::instance().setUserType(2);
    struct Case {
        bool unitFails;
        bool classesFail;
        std::int64_t status;
    };
    for (const Case& c : {Case{true, false, 200}, Case{false, true, 200}, Case{true, true, 204}}) {
        if (c.unitFails)
            script(u"/api/org/unit"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
        if (c.classesFail)
            script(u"/api/class/snapshotver"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
        // A unit already stored needs no request: start each case without it.
        storetest::userExecute(u"delete from unit"_s);
        manager()->prepareForceUpdateData();
        inBackground([] { (void)manager()->updateOrg(); });
        ASSERT_FALSE(statuses().isEmpty());
        EXPECT_EQ(statuses().last(), c.status) << c.unitFails << c.classesFail;
        // Later cases start from an empty class version, so the class step asks again.
        storetest::userExecute(u"delete from orgversion"_s);
    }
}

TEST_F(OrgRefreshTest, ALogoutDuringARefreshEndsItWithFailedRequests)
{
    // The first member page is held back while the request manager goes away.
    control(u"/control/script"_s, {{u"path"_s, u"/unit/deptusers"_s}, {u"status"_s, 200}, {u"stallMs"_s, 1500},
                                   {u"body"_s, QJsonObject{{u"total"_s, 450}, {u"users"_s, QJsonArray()}}},
                                   {u"times"_s, 1}});
    std::thread refresh([] { (void)manager()->updateOrg(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/unit/depts"_s) == 1; }));
    manager()->deleteOrgRequestManager();
    refresh.join();
    EXPECT_EQ(statuses().size(), 1);
    EXPECT_EQ(requestCount(u"/api/class/snapshotver"_s), 0) << "no request after the logout";
    EXPECT_FALSE(manager()->isUpdatingUnit());
}

} // namespace
