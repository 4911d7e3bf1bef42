#include "platform/HeapRelease.h"

#include "platform/NotificationCenter.h"

#include "testsupport/FakeApplicationLifecycle.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class HeapReleaseTest : public testsupport::VirtualClockTest {
protected:
    // The main loop waits for its next event, which ends the turn that ran before (the test's own
    // code, and what the clock ran in it), and handles it.
    static void waitForNextEvent()
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // A turn of work: an event handled, and the loop's wait after it.
    static void turnWithWork()
    {
        waitForNextEvent();
        waitForNextEvent();
    }

    int releases = 0;
};

} // namespace

TEST_F(HeapReleaseTest, ReleasesOnceTheMainLoopHasBeenQuietAfterWorkAndNotAgainUntilMoreWork)
{
    const platform::HeapRelease heap([this] { ++releases; }, 2s);
    clock->advance(10s);
    EXPECT_EQ(releases, 0) << "no work yet: nothing was freed";

    turnWithWork();
    clock->advance(1500ms);
    turnWithWork(); // the quiet time starts again from here
    clock->advance(1s);
    EXPECT_EQ(releases, 0) << "quiet for 1 s only";
    clock->advance(1s);
    EXPECT_EQ(releases, 1);

    waitForNextEvent(); // the loop waits again after the turn that released
    clock->advance(60s);
    EXPECT_EQ(releases, 1) << "a quiet program releases nothing more";

    turnWithWork();
    clock->advance(2s);
    EXPECT_EQ(releases, 2);
}

TEST_F(HeapReleaseTest, MemoryWarningReleasesOnceEveryObserverHasEmptiedItsCaches)
{
    QStringList order;
    const platform::HeapRelease heap([&] { order << QStringLiteral("released"); }, 2s);
    // Registered after the release: it still runs first.
    const platform::ObserverToken cache = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
        [&](const platform::Notification&) { order << QStringLiteral("cache emptied"); });

    testsupport::FakeApplicationLifecycle lifecycle;
    lifecycle.postMemoryWarning();
    ASSERT_TRUE(testsupport::waitUntil([&] { return order.contains(QStringLiteral("released")); }));
    EXPECT_EQ(order, (QStringList{QStringLiteral("cache emptied"), QStringLiteral("released")}));
}
