#include "shell/AppLifecycleManager.h"

#include "shell/CheckUpdate.h"
#include "shell/core/InterfaceFactory.h"

#include "app_center/ApplicationCenterInteface.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Call {
    QString module;
    QString operation;
    bool onMainThread;
    bool operator==(const Call&) const = default;
};

// Every module's calls, in the order they happened.
struct CallLog {
    std::mutex mutex;
    std::vector<Call> calls;

    void add(const QString& module, const QString& operation)
    {
        std::lock_guard lock(mutex);
        calls.push_back({module, operation, QThread::currentThread() == QCoreApplication::instance()->thread()});
    }
    std::vector<Call> take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
};

class RecordingModule : public BaseInterface {
public:
    RecordingModule(QString name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    void handleNotifyDidEnterAppDelegate() override
    {
        m_log.add(m_name, QStringLiteral("launch"));
        launchSawCheckRunning = CheckUpdate::instance().isDetecting();
    }
    void handleNotifyIMServiceStatusOnline() override { m_log.add(m_name, QStringLiteral("online")); }
    void handleNotifyDidLogin() override { m_log.add(m_name, QStringLiteral("login")); }
    void handleNotifyWillLogout() override { m_log.add(m_name, QStringLiteral("willLogout")); }
    void handleNotifyDidLogout() override { m_log.add(m_name, QStringLiteral("didLogout")); }
    void handleNotifyMemoryWarningNotification(const platform::Notification&) override { m_log.add(m_name, QStringLiteral("memory")); }
    void handleNotifyWillEnterForegroundNotification(const platform::Notification&) override { m_log.add(m_name, QStringLiteral("foreground")); }
    void handleNotifyEnterBackgroundNotification(const platform::Notification&) override { m_log.add(m_name, QStringLiteral("background")); }

    bool launchSawCheckRunning = false;

private:
    QString m_name;
    CallLog& m_log;
};

// An application centre whose release request waits until the test lets it go.
class HeldApplicationCenter final : public ApplicationCenterInteface {
public:
    std::shared_ptr<RequestResult> getAppUpdateInfoWithCurVer(std::int64_t) override
    {
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return release; });
        return RequestResult::requestResultWithResponsCode(0, QVariant());
    }
    void letGo()
    {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

class LifecycleRegistry final : public InterfaceFactory {
public:
    LifecycleRegistry() = default;
};

class AppLifecycleManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto registry = std::make_unique<LifecycleRegistry>();
        for (const QString& name : m_names)
            registry->registerCreator(name, [this, name] { return std::make_shared<RecordingModule>(name, m_log); });
        registry->registerCreator(InterfaceFactory::kApplicationCenterInteface, [this] { return m_applicationCenter; });
        for (const QString& name : m_names)
            registry->interfaceFor(name);
        ASSERT_TRUE(InterfaceFactory::installFactory(std::move(registry)));
        AppLifecycleManager::instance();
    }
    void TearDown() override { m_applicationCenter->letGo(); }

    std::vector<Call> expected(const QString& operation, bool onMainThread) const
    {
        std::vector<Call> calls;
        for (const QString& name : m_names)
            calls.push_back({name, operation, onMainThread});
        return calls;
    }

    const QStringList m_names{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    CallLog m_log;
    testsupport::FakeServices m_services;
    std::shared_ptr<HeldApplicationCenter> m_applicationCenter = std::make_shared<HeldApplicationCenter>();
};

TEST_F(AppLifecycleManagerTest, NamedEventsPostedOnTheMainThreadReachEveryModuleBeforeThePostReturns)
{
    const std::vector<std::pair<QString, QString>> events = {
        {AppLifecycleManager::kLoginNotification, QStringLiteral("login")},
        {AppLifecycleManager::kBeforeLogoutNotification, QStringLiteral("willLogout")},
        {AppLifecycleManager::kAfterLogoutNotification, QStringLiteral("didLogout")},
    };
    for (const auto& [name, operation] : events) {
        platform::NotificationCenter::defaultCenter().post(name);
        EXPECT_EQ(m_log.take(), expected(operation, true)) << name.toStdString();
    }
}

TEST_F(AppLifecycleManagerTest, NamedEventsPostedElsewhereReachTheModulesLaterOnTheMainThread)
{
    const std::vector<std::pair<QString, QString>> events = {
        {AppLifecycleManager::kLoginNotification, QStringLiteral("login")},
        {AppLifecycleManager::kBeforeLogoutNotification, QStringLiteral("willLogout")},
        {AppLifecycleManager::kAfterLogoutNotification, QStringLiteral("didLogout")},
    };
    for (const auto& [name, operation] : events) {
        std::thread poster([name = name] { platform::NotificationCenter::defaultCenter().post(name); });
        poster.join();
        EXPECT_TRUE(m_log.take().empty()) << "the poster does not wait for the modules: " << name.toStdString();
        std::vector<Call> calls;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (Call& call : m_log.take())
                calls.push_back(call);
            return calls.size() >= 3;
        }, 5s));
        EXPECT_EQ(calls, expected(operation, true)) << name.toStdString();
    }
}

TEST_F(AppLifecycleManagerTest, ApplicationEventsRunOnThePostingThreadWithTheNotification)
{
    using platform::ApplicationLifecycle;
    const std::vector<std::pair<QString, QString>> events = {
        {ApplicationLifecycle::kDidReceiveMemoryWarningNotification, QStringLiteral("memory")},
        {ApplicationLifecycle::kWillEnterForegroundNotification, QStringLiteral("foreground")},
        {ApplicationLifecycle::kDidEnterBackgroundNotification, QStringLiteral("background")},
    };
    for (const auto& [name, operation] : events) {
        std::thread poster([name = name] { platform::NotificationCenter::defaultCenter().post(name); });
        poster.join();
        EXPECT_EQ(m_log.take(), expected(operation, false)) << name.toStdString();
        platform::NotificationCenter::defaultCenter().post(name);
        EXPECT_EQ(m_log.take(), expected(operation, true)) << name.toStdString();
    }
}

TEST_F(AppLifecycleManagerTest, IMOnlineFromTheServiceQueueReachesTheModulesOnTheMainThread)
{
    const auto imQueue = platform::DispatchQueue::createSerial(QStringLiteral("IMService.queue"));
    imQueue->sync([] { AppLifecycleManager::instance().handleNotifyIMServiceStatusOnline(); });
    EXPECT_TRUE(m_log.take().empty());
    std::vector<Call> calls;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (Call& call : m_log.take())
            calls.push_back(call);
        return calls.size() >= 3;
    }, 5s));
    EXPECT_EQ(calls, expected(QStringLiteral("online"), true));
}

TEST_F(AppLifecycleManagerTest, LaunchStartsTheSilentUpdateCheckBeforeTellingEachModuleOnce)
{
    AppLifecycleManager::instance().handleNotifyDidEnterAppDelegate();
    EXPECT_EQ(m_log.take(), expected(QStringLiteral("launch"), true));
    for (const auto& module : InterfaceFactory::factory().interfaces()) {
        if (auto recording = std::dynamic_pointer_cast<RecordingModule>(module)) {
            EXPECT_TRUE(recording->launchSawCheckRunning) << "the check was started first";
        }
    }
    m_applicationCenter->letGo();
    EXPECT_TRUE(testsupport::waitUntil([] { return !CheckUpdate::instance().isDetecting(); }, 5s));
}

} // namespace
