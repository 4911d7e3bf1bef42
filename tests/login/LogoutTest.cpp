// The logout's order of events and its waits, the forced logout of a sign-in elsewhere, and the
// login module's lifecycle handlers, against the stand-in backend on the virtual clock.
#include "LoginBackendFixture.h"
#include "OffMainThread.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/net/ZqPassportInterface.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/LoginKivLogout.h"
#include "login/session/LoginKivSession.h"
#include "login/session/MainTabScreen.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "im/IMInterface.h"
#include "im/module/IMInterfaceInstance.h"
#include "im/net/IMCommand.h"
#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <future>
#include <mutex>
#include <thread>

namespace login_test {
namespace {

// The order in which the logout's steps happened, from every thread.
class EventLog {
public:
    void add(const QString& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.append(event);
    }
    QStringList events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    bool has(const QString& event) const { return events().contains(event); }

private:
    mutable std::mutex m_mutex;
    QStringList m_events;
};

class RecordingUser final : public LoginCurrentUser {
public:
    explicit RecordingUser(EventLog& log) : m_log(log) {}
    void clearAutoLogin() override { m_log.add(QStringLiteral("auto login off")); }
    void setEnumStatus(int status) override { m_log.add(QStringLiteral("status %1").arg(status)); }

private:
    EventLog& m_log;
};

class RecordingMainScreen final : public MainTabScreen {
public:
    explicit RecordingMainScreen(EventLog& log) : m_log(log) {}
    void dismiss(std::function<void()> completion) override
    {
        m_log.add(QStringLiteral("dismiss"));
        MainTabScreen::dismiss(std::move(completion));
    }

private:
    EventLog& m_log;
};

// An IM service whose requests are answered after a number of looks at its count (never, by
// default).
class FakeIMInterface final : public IMInterface {
public:
    int backgroundTaskCount() const override { return ++reads > answeredAfterReads ? 0 : 1; }
    mutable std::atomic<int> reads{0};
    int answeredAfterReads = std::numeric_limits<int>::max();
};

class LogoutTest : public LoginBackendTest {
protected:
    void SetUp() override
    {
        LoginBackendTest::SetUp();
        LoginCurrentUser::install(std::make_shared<RecordingUser>(log));
        MainTabScreen::install(std::make_shared<RecordingMainScreen>(log));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kImInterface, [this] { return im; });
        auto& center = platform::NotificationCenter::defaultCenter();
        before = center.addObserver(LoginKivLogout::kBeforeLogoutNotification,
                                    [this](const platform::Notification&) { log.add(QStringLiteral("nf_before_logout")); });
        after = center.addObserver(LoginKivLogout::kAfterLogoutNotification,
                                   [this](const platform::Notification&) { log.add(QStringLiteral("nf_after_logout")); });
    }
    void TearDown() override
    {
        LoginKivSession::destroySingleton();
        MainTabScreen::install(nullptr);
        LoginCurrentUser::install(nullptr);
        LoginBackendTest::TearDown();
    }
    // Starts a logout that waits for the IM service and returns once its first look at the IM
    // count (`reads`) has been made and its next one is on the clock. (The platform logout's
    // time-out is on the clock too: nothing may move the clock while that request runs.)
    void startLogoutWaitingForIM(const std::atomic<int>& reads)
    {
        const size_t scheduledBefore = clock->pendingCount();
        ASSERT_TRUE(LoginKivLogout::logoutWithWaitBackgroundTaskComplete(true));
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return reads.load() >= 1 && clock->pendingCount() == scheduledBefore + 1; }, kPatience));
    }
    void startLogoutWaitingForIM() { startLogoutWaitingForIM(im->reads); }
    void waitFor(const QString& event) { ASSERT_TRUE(testsupport::waitUntil([&] { return log.has(event); }, kPatience)); }
    // The main screen's dismissal takes 0.1 s, then "nf_after_logout".
    void finishDismissal()
    {
        waitFor(QStringLiteral("dismiss"));
        EXPECT_FALSE(log.has(QStringLiteral("nf_after_logout")));
        clock->advance(std::chrono::milliseconds(100));
        EXPECT_TRUE(log.has(QStringLiteral("nf_after_logout")));
        EXPECT_FALSE(LoginKivLogout::isLoggingOut());
    }

    EventLog log;
    std::shared_ptr<FakeIMInterface> im = std::make_shared<FakeIMInterface>();
    platform::ObserverToken before;
    platform::ObserverToken after;
};

TEST_F(LogoutTest, StepsHappenInOrderAndTheStatusIs0BeforeTheModulesHear)
{
    im->answeredAfterReads = 0;
    ASSERT_TRUE(LoginKivLogout::logoutWithWaitBackgroundTaskComplete(true));
    EXPECT_EQ(log.events(), (QStringList{QStringLiteral("auto login off"), QStringLiteral("nf_before_logout")}))
        << "both happen before the call returns";
    EXPECT_FALSE(LoginKivLogout::logoutWithWaitBackgroundTaskComplete(true)) << "one logout at a time";
    finishDismissal();
    EXPECT_EQ(log.events(), (QStringList{QStringLiteral("auto login off"), QStringLiteral("nf_before_logout"),
                                         QStringLiteral("dismiss"), QStringLiteral("status 0"),
                                         QStringLiteral("nf_after_logout")}));
    EXPECT_EQ(count(QStringLiteral("/api/user/logout")), 1) << "the platform logout went first";
    EXPECT_EQ(im->reads.load(), 1);
}

TEST_F(LogoutTest, UnansweredIMRequestsAreWaitedFor50TimesThenTheLogoutGoesOn)
{
    startLogoutWaitingForIM();
    clock->advance(std::chrono::milliseconds(4900));
    EXPECT_EQ(im->reads.load(), 50);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(log.has(QStringLiteral("dismiss")));
    clock->advance(std::chrono::milliseconds(100));
    finishDismissal();
    EXPECT_EQ(im->reads.load(), 50);
}

TEST_F(LogoutTest, TheWaitForIMRequestsEndsWhenTheyAreAnswered)
{
    im->answeredAfterReads = 3;
    startLogoutWaitingForIM();
    clock->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(im->reads.load(), 3);
    clock->advance(std::chrono::milliseconds(100));
    finishDismissal();
    EXPECT_EQ(im->reads.load(), 4);
}

TEST_F(LogoutTest, WithoutWaitingForIMTheLogoutStillWaitsForEveryCountedBlock)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const auto queue = platform::DispatchQueue::createSerial(QStringLiteral("test.counted"));
    dispatch_async_counted(queue, [released] { released.wait(); });

    const size_t scheduledBefore = clock->pendingCount();
    ASSERT_TRUE(LoginKivLogout::logoutWithWaitBackgroundTaskComplete(false));
    // Once the platform logout has reached the backend its time-out is on the clock, so moving
    // the clock on 30 s ends that request one way or the other; then only the counted wait polls.
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(QStringLiteral("/api/user/logout")) == 1; }, kPatience));
    clock->advance(std::chrono::seconds(30));
    ASSERT_TRUE(testsupport::waitUntil([&] { return clock->pendingCount() == scheduledBefore + 1; }, kPatience));
    clock->advance(std::chrono::seconds(30));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(log.has(QStringLiteral("dismiss"))) << "the counted wait has no limit";
    EXPECT_EQ(im->reads.load(), 0) << "the IM service is not asked";

    release.set_value();
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    clock->advance(std::chrono::milliseconds(100));
    finishDismissal();
}

TEST_F(LogoutTest, ASignInElsewhereLogsOutOnceWithoutWaitingForIM)
{
    const auto login = std::make_shared<LoginKivInterfaceInstance>();
    const auto postForcedLogout = [] {
        std::thread imQueue([] { platform::NotificationCenter::defaultCenter().post(LoginKivInterfaceInstance::kForceLogoutNotification); });
        imQueue.join();
    };

    postForcedLogout(); // nobody logged in
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(log.events().isEmpty());

    login->handleNotifyDidLogin();
    postForcedLogout();
    postForcedLogout();
    waitFor(QStringLiteral("nf_before_logout"));
    // The keeper's timer is on the clock too: move it on until the counted wait has passed.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            clock->advance(std::chrono::milliseconds(10));
            return log.has(QStringLiteral("dismiss"));
        },
        kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(10));
        return log.has(QStringLiteral("nf_after_logout"));
    }));
    EXPECT_EQ(log.events().count(QStringLiteral("nf_before_logout")), 1);
    EXPECT_EQ(im->reads.load(), 0);
}

TEST_F(LogoutTest, TheKeeperLivesFromLoginToLogoutAndChecksWhenTheAppReturns)
{
    const auto login = std::make_shared<LoginKivInterfaceInstance>();
    const platform::Notification foreground{};
    login->handleNotifyWillEnterForegroundNotification(foreground);
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(count(QStringLiteral("/api/user/check")), 0) << "nobody to check while logged out";

    CurUserInfo::instance().setStrSid(QStringLiteral("a-session"));
    CurUserInfo::instance().setQwUid(kTeacherUid);
    login->handleNotifyDidLogin();
    const auto keeper = LoginKivSession::singleton();
    ASSERT_TRUE(keeper);
    EXPECT_EQ(ZqPassportInterface::sharePassportInterface().requestCookies().size(), 2) << "PHPSESSID and UID";
    login->handleNotifyWillEnterForegroundNotification(foreground);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(QStringLiteral("/api/user/check")) == 1; }, kPatience));

    login->handleNotifyWillLogout();
    EXPECT_TRUE(keeper->isExpired());
    EXPECT_EQ(LoginKivSession::singleton(), keeper);
    login->handleNotifyDidLogout();
    EXPECT_FALSE(LoginKivSession::singleton());
    EXPECT_TRUE(ZqPassportInterface::sharePassportInterface().requestCookies().isEmpty());
}


// The IM module's own interface object over the process's IM service, noting how often the
// logout read the count.
class ReadCountingIMInterface final : public IMInterfaceInstance {
public:
    int backgroundTaskCount() const override
    {
        ++reads;
        return IMInterfaceInstance::backgroundTaskCount();
    }
    mutable std::atomic<int> reads{0};
};

// The logout against the real IM service, linked to the backend's IM server as the teacher.
class LogoutWaitingForIMServiceTest : public LogoutTest {
protected:
    void SetUp() override
    {
        LogoutTest::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kImInterface, [this] { return realIM; });
    }
    // The teacher's session from the backend, then the IM link online with the login's push
    // token answered.
    void goOnline()
    {
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        const QString sid = offMainThread([this] {
            BaseHTTPRequestOperationManager manager(server().baseUrl());
            std::optional<platform::Error> error;
            const auto operation = manager.POSTSynchronous(
                QStringLiteral("/passport/login1"),
                QVariantMap{{QStringLiteral("account"), QStringLiteral("%1@%2").arg(kTeacherJobNumber).arg(kUnitId)},
                            {QStringLiteral("password"), kTeacherPassword},
                            {QStringLiteral("blowfish"), QStringLiteral("demo-blowfish")},
                            {QStringLiteral("clientinfo"), QVariantMap()}},
                &error);
            return operation && !error ? operation->responseObject().toMap().value(QStringLiteral("sid")).toString()
                                       : QString();
        });
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(kTeacherUid);
        user.setDwUnitId(kUnitId);
        user.setStrSid(sid);
        service = im::IMService::instance();
        service->setCanConnect(true);
        service->onLogin();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return service->status() == im::IMService::Online && service->backgroundTaskCount() == 0; }, kPatience));
    }

    testsupport::FakeServices services;
    std::shared_ptr<ReadCountingIMInterface> realIM = std::make_shared<ReadCountingIMInterface>();
    std::shared_ptr<im::IMService> service;
};

TEST_F(LogoutWaitingForIMServiceTest, TheLogoutWaitsUntilTheServerAnswersTheEmptyPushToken)
{
    goOnline();
    // The service's queue is held, so the logout's own step and its push token wait behind.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    service->serviceQueue()->async([released] { released.wait(); });

    startLogoutWaitingForIM(realIM->reads);
    clock->advance(std::chrono::milliseconds(300));
    EXPECT_EQ(realIM->reads.load(), 4);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(log.has(QStringLiteral("dismiss")));

    release.set_value();
    ASSERT_TRUE(testsupport::waitUntil([&] { return service->backgroundTaskCount() == 0; }, kPatience))
        << "the empty push token went out and its answer came";
    clock->advance(std::chrono::milliseconds(100));
    finishDismissal();
    EXPECT_EQ(realIM->reads.load(), 5);
}

TEST_F(LogoutWaitingForIMServiceTest, AnUnansweredPushTokenHoldsTheLogoutForTheWholeWaitAndTheClosedLinkCountsNothing)
{
    goOnline();
    control(QStringLiteral("/control/im/answering"),
            QJsonObject{{QStringLiteral("command"), int(im::KQ_SET_APNS)}, {QStringLiteral("answer"), false}});

    startLogoutWaitingForIM(realIM->reads);
    service->serviceQueue()->sync([] {}); // the push token is written
    EXPECT_EQ(service->backgroundTaskCount(), 1);
    clock->advance(std::chrono::milliseconds(4900));
    EXPECT_EQ(realIM->reads.load(), 50);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(log.has(QStringLiteral("dismiss")));
    clock->advance(std::chrono::milliseconds(100));
    finishDismissal();

    ASSERT_TRUE(testsupport::waitUntil([&] { return service->status() == im::IMService::Offline; }, kPatience));
    service->serviceQueue()->sync([] {});
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(realIM->backgroundTaskCount(), 0);
}

} // namespace
} // namespace login_test
