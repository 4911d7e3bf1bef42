// The update manager's gate, force flag, single run and event on the virtual clock, with a
// refresh step of the test's own.
#include "org/manager/BaseOrgUpdateManager.h"

#include "foundation/event/UiNotification.h"

#include "user/core/CurUserInfo.h"

#include "RefreshEvents.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A refresh step that answers as told and, when asked, waits until released.
class ScriptedUpdateManager : public BaseOrgUpdateManager {
public:
    bool updateUnitAllInfo(std::uint32_t) override
    {
        std::unique_lock lock(mutex);
        ++runs;
        entered.notify_all();
        released.wait(lock, [this] { return !hold; });
        return answer;
    }

    std::mutex mutex;
    std::condition_variable entered;
    std::condition_variable released;
    bool hold = false;
    bool answer = true;
    int runs = 0;
};

class OrgUpdateGateTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        CurUserInfo::instance().setQwUid(200001);
        manager.initData();
    }

    void TearDown() override
    {
        CurUserInfo::instance().setQwUid(0);
        VirtualClockTest::TearDown();
    }

    QList<std::int64_t> statuses() const { return events.statuses(); }

    testsupport::TempSandbox sandbox;
    ScriptedUpdateManager manager;
    RefreshEvents events;
};

TEST_F(OrgUpdateGateTest, TheFirstRefreshRunsTheNextWaitsADayUnlessForced)
{
    EXPECT_EQ(manager.getUserUpdateTime(), QDateTime::fromSecsSinceEpoch(1, QTimeZone::utc())) << "never refreshed";
    EXPECT_TRUE(manager.updateOrg());
    clock->advance(std::chrono::seconds(86399));
    EXPECT_FALSE(manager.updateOrg()) << "within a day";
    manager.prepareForceUpdateData();
    EXPECT_TRUE(manager.updateOrg()) << "forced";
    EXPECT_FALSE(manager.isForceUpdate()) << "the force is used up";
    clock->advance(std::chrono::seconds(86400));
    EXPECT_TRUE(manager.updateOrg()) << "a day later";
    EXPECT_EQ(manager.runs, 3);
    EXPECT_EQ(statuses(), (QList<std::int64_t>{200, 200, 200}));
}

TEST_F(OrgUpdateGateTest, AFailedRefreshSays204AndStillStoresItsTime)
{
    manager.answer = false;
    EXPECT_TRUE(manager.updateOrg());
    EXPECT_EQ(statuses(), QList<std::int64_t>{204});
    EXPECT_EQ(manager.getUserUpdateTime(), clock->now());
    EXPECT_FALSE(manager.updateOrg());
}

TEST_F(OrgUpdateGateTest, ARefreshUnderWayRefusesAnotherAndPostsNothingForIt)
{
    manager.hold = true;
    std::thread first([&] { EXPECT_TRUE(manager.updateOrg()); });
    {
        std::unique_lock lock(manager.mutex);
        manager.entered.wait(lock, [&] { return manager.runs == 1; });
    }
    EXPECT_TRUE(manager.isUpdatingUnit());
    manager.prepareForceUpdateData();
    EXPECT_FALSE(manager.updateOrg());
    EXPECT_FALSE(manager.updateCurrentUnit());
    EXPECT_TRUE(statuses().isEmpty());
    {
        std::lock_guard lock(manager.mutex);
        manager.hold = false;
    }
    manager.released.notify_all();
    first.join();
    EXPECT_EQ(manager.runs, 1);
    EXPECT_EQ(statuses(), QList<std::int64_t>{200});
}

TEST_F(OrgUpdateGateTest, EachUserKeepsTheirOwnDate)
{
    const QDateTime first = clock->now();
    EXPECT_TRUE(manager.updateOrg());
    clock->advance(std::chrono::seconds(100));
    CurUserInfo::instance().setQwUid(200002);
    manager.initData();
    EXPECT_EQ(manager.getUserUpdateTime(), QDateTime::fromSecsSinceEpoch(1, QTimeZone::utc()));
    EXPECT_TRUE(manager.updateOrg()) << "another user has not refreshed today";
    CurUserInfo::instance().setQwUid(200001);
    EXPECT_EQ(manager.getUserUpdateTime(), first);
    manager.initData();
    EXPECT_FALSE(manager.updateOrg());
}

TEST_F(OrgUpdateGateTest, ThePlainManagerIsTheInstanceUntilOneIsInstalled)
{
    const auto plain = BaseOrgUpdateManager::instance();
    EXPECT_EQ(BaseOrgUpdateManager::instance(), plain);
    auto installed = std::make_shared<ScriptedUpdateManager>();
    BaseOrgUpdateManager::setOverrideInstance(installed);
    EXPECT_EQ(BaseOrgUpdateManager::instance(), installed);
    BaseOrgUpdateManager::setOverrideInstance(nullptr);
    EXPECT_EQ(BaseOrgUpdateManager::instance(), plain);
}

} // namespace

namespace {

// Whoever reacts to the event (a list that rebuilds, a pull right after it) must find the refresh
// over: a pull that meets a running refresh waits for that refresh's event, which has already
// gone, so its spinner would never stop and the next refresh never start.
TEST_F(OrgUpdateGateTest, WhoeverHearsTheEventFindsTheRefreshOverAndMayAskForTheNext)
{
    QList<bool> runningAtEvent;
    bool secondStarted = false;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QString::number(BaseOrgUpdateManager::kOrgRefreshEvent), [&](const platform::Notification&) {
            runningAtEvent.append(manager.isUpdatingUnit());
            if (runningAtEvent.size() == 1) {
                manager.prepareForceUpdateData();
                secondStarted = manager.updateOrg();
            }
        });
    EXPECT_TRUE(manager.updateOrg());
    EXPECT_EQ(runningAtEvent, (QList<bool>{false, false}));
    EXPECT_TRUE(secondStarted);
    EXPECT_EQ(manager.runs, 2);
    EXPECT_FALSE(manager.isUpdatingUnit());
    EXPECT_FALSE(manager.isForceUpdate());
    EXPECT_EQ(manager.getUserUpdateTime(), clock->now()) << "the time is stored before the event too";
}

} // namespace
