// The organisation module's facade: quick searches, look-ups, the belonging node's name and the
// refresh around login and the IM link.
#include "OrgStoreEnvironment.h"

#include "org/OrgInterfaceInstance.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/store/detail/MemberSearchIndex.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kFacadeUnit = 1001;

// A refresh step that only counts its runs.
class CountingUpdateManager : public BaseOrgUpdateManager {
public:
    bool updateUnitAllInfo(std::uint32_t) override
    {
        ++runs;
        return true;
    }
    std::atomic<int> runs{0};
};

// A refresh step that writes into a tally it does not own, as the real one writes into the
// session's objects and the process's statics: the tests let the tally go once the logout is
// over, as a test program's statics go at its exit after the test logged out.
class TallyingUpdateManager : public BaseOrgUpdateManager {
public:
    bool updateUnitAllInfo(std::uint32_t) override
    {
        *tally = ++runs;
        return true;
    }
    std::atomic<int> runs{0};
    int* tally = nullptr;
};

// A refresh step that notes whether it runs as counted work, which a logout waits for.
class CountCheckingUpdateManager : public BaseOrgUpdateManager {
public:
    bool updateUnitAllInfo(std::uint32_t) override
    {
        counted = pendingDispatchCount() > 0;
        ++runs;
        return true;
    }
    std::atomic<bool> counted{false};
    std::atomic<int> runs{0};
};

class OrgInterfaceTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        CurUserInfo::instance().setDwUnitId(kFacadeUnit);
        execute(u"insert into unit (unitid, unitname, type) values (?, '北岭大学', 4)"_s, {kFacadeUnit});
        execute(u"insert into dept (deptid, deptname, unitid, parentid) values (10, '教务处', ?, 0)"_s, {kFacadeUnit});
        execute(u"insert into deptuser (uid, deptid, unitid) values (201, 10, ?), (203, 0, ?), (601, 10, ?)"_s,
                {kFacadeUnit, kFacadeUnit, kFacadeUnit});
        execute(u"insert into class (classid, classname, unitid) values (501, '计算机一班', ?)"_s, {kFacadeUnit});
        execute(u"insert into student (uid, classid) values (301, 501)"_s);
        for (const auto& [uid, name] : {std::pair{201, u"张伟"_s}, {203, u"张伟华"_s}, {301, u"王芳"_s}})
            storeProfile(uid, name);
    }

    void TearDown() override
    {
        drainCountedWork();
        CurUserInfo::instance().setDwUnitId(0);
        OrgStoreEnvironment::TearDown();
    }

    static void drainCountedWork()
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    }

    std::shared_ptr<OrgInterfaceInstance> org = std::make_shared<OrgInterfaceInstance>();
};

TEST_F(OrgInterfaceTest, OnlyTheLatestQuickSearchDelivers)
{
    QList<std::optional<QList<qint64>>> first;
    QList<std::optional<QList<qint64>>> second;
    org->searchOrgUserUids(u"张"_s, [&](const auto& uids) { first << uids; });
    org->searchOrgUserUids(u"王"_s, [&](const auto& uids) { second << uids; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !second.isEmpty(); }));
    drainCountedWork();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, (QList<std::optional<QList<qint64>>>{QList<qint64>{301}}));

    QList<std::optional<QList<qint64>>> refused;
    org->searchOrgUserUids(u"#"_s, [&](const auto& uids) { refused << uids; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !refused.isEmpty(); }));
    EXPECT_FALSE(refused[0].has_value());
}

TEST_F(OrgInterfaceTest, LookUps)
{
    EXPECT_EQ(org->getUnitTypeWithUnitid(kFacadeUnit), 4u);
    EXPECT_EQ(org->getUnitTypeWithUnitid(9999), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(org->getUnitNameWithUnitid(kFacadeUnit), u"北岭大学"_s);
    EXPECT_EQ(org->getUnitNameWithUnitid(9999), u""_s);
    EXPECT_EQ(org->getDeptNameByUid(201), u"教务处"_s);
    EXPECT_EQ(org->getDeptNameByUid(999), u""_s);
    EXPECT_EQ(org->getClassNameByUid(301), u"计算机一班"_s);
    EXPECT_EQ(org->getClassNameByUid(201), u""_s);
    EXPECT_EQ(org->getOrgNameByUserInfo(profile(201, u"张伟"_s)), u""_s);

    int calls = 0;
    EXPECT_FALSE(org->uidsWithName(u""_s, [&](const QList<qint64>&) { ++calls; }).has_value());
    EXPECT_EQ(calls, 0);
    QList<qint64> handed;
    const auto uids = org->uidsWithName(u"张伟"_s, [&](const QList<qint64>& list) { handed = list; });
    EXPECT_EQ(uids, QList<qint64>{201});
    EXPECT_EQ(handed, QList<qint64>{201});
}

TEST_F(OrgInterfaceTest, TheBelongingNodeFollowsTheUserType)
{
    struct Case {
        const char* name;
        quint64 uid;
        std::int64_t userType;
        QString expected;
    };
    const QList<Case> cases{
        {"staff: the department", 201, 1, u"教务处"_s},
        {"staff without a department: the current unit", 203, 1, u"北岭大学"_s},
        {"administrator without a membership", 999, 0, u"北岭大学"_s},
        {"student: the class", 301, 2, u"计算机一班"_s},
        {"parent: a class, never the department", 601, 3, u""_s},
        {"negative type reads as a large unsigned one", 201, -1, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QString> name;
        org->getBelongNodeNameByUid(c.uid, c.userType, [&](const QString& text) { name = text; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return name.has_value(); }));
        EXPECT_EQ(*name, c.expected);
    }
}

TEST_F(OrgInterfaceTest, TheScreensSearchAnswersOnTheMainQueue)
{
    std::optional<OrgInterfaceInstance::SearchResults> results;
    org->searchOrgByKeyWord(u"张"_s, [&](const OrgInterfaceInstance::SearchResults& found) { results = found; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.has_value(); }));
    ASSERT_TRUE(results->has_value());
    ASSERT_EQ((*results)->size(), 2);
    EXPECT_EQ((*results)->at(0)->uid, 201u);

    results.reset();
    org->searchOrgByKeyWord(u","_s, [&](const OrgInterfaceInstance::SearchResults& found) { results = found; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.has_value(); }));
    EXPECT_FALSE(results->has_value());
}

TEST_F(OrgInterfaceTest, TheIMLinkOnlineRefreshesOnce5SecondsLaterAndLoginHandsOutTheRequestManager)
{
    auto manager = std::make_shared<CountingUpdateManager>();
    BaseOrgUpdateManager::setOverrideInstance(manager);
    org->handleNotifyDidLogin();
    EXPECT_TRUE(manager->orgRequestManager());

    org->handleNotifyIMServiceStatusOnline();
    clock->advance(std::chrono::milliseconds(4999));
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(manager->runs, 0);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->runs == 1 && !manager->isUpdatingUnit(); }));

    // Within the day the gate refuses the next refresh.
    org->handleNotifyIMServiceStatusOnline();
    clock->advance(std::chrono::seconds(5));
    testsupport::spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(manager->runs, 1);

    org->handleNotifyDidLogout();
    EXPECT_FALSE(manager->orgRequestManager());
    BaseOrgUpdateManager::setOverrideInstance(nullptr);
}

// The logout as LoginKivLogout runs it: the modules hear that it begins, it waits for the
// counted work, and they hear that it ended. A refresh the IM link asked for and that is not
// due yet goes with the session: nothing of it runs once the logout is over, when what the
// session (or, at exit, the process) owned may be gone.
TEST_F(OrgInterfaceTest, ALogoutBeforeTheOnlineRefreshIsDueDropsIt)
{
    auto manager = std::make_shared<TallyingUpdateManager>();
    auto tally = std::make_unique<int>(0);
    manager->tally = tally.get();
    BaseOrgUpdateManager::setOverrideInstance(manager);
    org->handleNotifyDidLogin();
    org->handleNotifyIMServiceStatusOnline();
    clock->advance(std::chrono::seconds(4));

    org->handleNotifyWillLogout();
    drainCountedWork();
    org->handleNotifyDidLogout();
    tally.reset();

    // The delay ends after the logout: the step would run on a pooled thread and write into the
    // tally that went with the session.
    clock->advance(std::chrono::seconds(2));
    testsupport::spinFor(std::chrono::milliseconds(300));
    drainCountedWork();
    EXPECT_EQ(manager->runs, 0);
    BaseOrgUpdateManager::setOverrideInstance(nullptr);
}

// A refresh already under way when the logout begins is counted work: the logout waits for it
// rather than leaving it running past the session.
TEST_F(OrgInterfaceTest, TheOnlineRefreshRunsAsWorkTheLogoutWaitsFor)
{
    auto manager = std::make_shared<CountCheckingUpdateManager>();
    BaseOrgUpdateManager::setOverrideInstance(manager);
    org->handleNotifyDidLogin();
    org->handleNotifyIMServiceStatusOnline();
    clock->advance(std::chrono::seconds(5));
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->runs == 1 && !manager->isUpdatingUnit(); }));
    EXPECT_TRUE(manager->counted) << "the logout's wait for counted work sees the refresh under way";
    org->handleNotifyWillLogout();
    drainCountedWork();
    org->handleNotifyDidLogout();
    BaseOrgUpdateManager::setOverrideInstance(nullptr);
}

TEST_F(OrgInterfaceTest, AHeldMemberSearchRanksThePeopleOnceAndALogoutLetsThemGo)
{
    const auto uids = [](const OrgInterfaceInstance::SearchResults& found) {
        QList<quint64> out;
        for (const OrgSearchResultInfoPtr& person : found.value_or(QList<OrgSearchResultInfoPtr>()))
            out.append(person->uid);
        return out;
    };
    const org_search::MemberSearchIndex& index = org_search::MemberSearchIndex::shared();
    const qint64 builds = index.builds();

    auto hold = org->prepareMemberSearch();
    drainCountedWork();
    EXPECT_EQ(index.builds(), builds + 1);
    EXPECT_EQ(uids(org->searchOrgByKeyWord(u"张"_s)), (QList<quint64>{201, 203}));
    EXPECT_EQ(index.builds(), builds + 1);

    auto manager = std::make_shared<CountingUpdateManager>();
    BaseOrgUpdateManager::setOverrideInstance(manager);
    org->handleNotifyDidLogout();
    drainCountedWork();
    BaseOrgUpdateManager::setOverrideInstance(nullptr);
    EXPECT_FALSE(index.holdsMembers());
    hold.reset();
    drainCountedWork();
    EXPECT_FALSE(index.holdsMembers());
    EXPECT_EQ(uids(org->searchOrgByKeyWord(u"张"_s)), (QList<quint64>{201, 203}));
    EXPECT_FALSE(index.holdsMembers());
}

} // namespace
