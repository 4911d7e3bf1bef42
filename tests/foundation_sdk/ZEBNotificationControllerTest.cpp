#include "foundation_sdk/category/ZEBNotificationController.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("ZEBNotificationControllerTest.name");

class Listener : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void first(const platform::Notification&) { ++firstCalls; }
    Q_INVOKABLE void second(const platform::Notification&) { ++secondCalls; }

    int firstCalls = 0;
    int secondCalls = 0;
};

void post(const void* sender = nullptr)
{
    platform::NotificationCenter::defaultCenter().post(kName, {}, {}, sender);
}

} // namespace

TEST(ZEBNotificationControllerTest, TwoActionsOnOneNameAreEachDeliveredOnceAndBothRemoved)
{
    Listener listener;
    ZEBNotificationController controller(&listener);
    controller.observeNotification(kName, nullptr, QByteArrayLiteral("first"));
    controller.observeNotification(kName, nullptr, QByteArrayLiteral("second"));
    controller.observeNotification(kName, nullptr, QByteArrayLiteral("first"));
    controller.observeNotification(kName, nullptr, QByteArrayLiteral("missing"));
    post();
    EXPECT_EQ(listener.firstCalls, 1);
    EXPECT_EQ(listener.secondCalls, 1);

    controller.unobserveNotification(kName);
    EXPECT_EQ(controller.observationCount(), 0U);
    post();
    EXPECT_EQ(listener.firstCalls, 1);
    EXPECT_EQ(listener.secondCalls, 1);
}

TEST(ZEBNotificationControllerTest, SenderFilterSelectsWhatIsDeliveredAndRemoved)
{
    Listener listener;
    const int sender = 0;
    const int other = 0;
    ZEBNotificationController controller(&listener);
    controller.observeNotification(kName, &sender, QByteArrayLiteral("first"));
    int blockCalls = 0;
    controller.observeNotification(kName, &sender, [&](const platform::Notification&) { ++blockCalls; });
    post(&other);
    EXPECT_EQ(listener.firstCalls, 0);
    post(&sender);
    EXPECT_EQ(listener.firstCalls, 1);
    EXPECT_EQ(blockCalls, 1);

    controller.unobserveNotification(kName);
    EXPECT_EQ(controller.observationCount(), 2U) << "another filter is another observation";
    controller.unobserveNotification(kName, &sender);
    post(&sender);
    EXPECT_EQ(listener.firstCalls, 1);
    EXPECT_EQ(blockCalls, 1);
}

TEST(ZEBNotificationControllerTest, BlockObservationsAreRemovedByUnobserveAll)
{
    Listener listener;
    ZEBNotificationController controller(&listener);
    int calls = 0;
    controller.observeNotification(kName, nullptr, [&](const platform::Notification&) { ++calls; });
    controller.observeNotification(kName, nullptr, [&](const platform::Notification&) { ++calls; });
    post();
    EXPECT_EQ(calls, 2);
    controller.unobserveAll();
    post();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), 0U);
}

TEST(ZEBNotificationControllerTest, TheOwnersEndRemovesEverything)
{
    int blockCalls = 0;
    {
        Listener listener;
        ZEBNotificationController& controller = zeb_notificationController(&listener);
        EXPECT_EQ(&zeb_notificationController(&listener), &controller) << "one controller per owner";
        EXPECT_EQ(controller.observer(), &listener);
        controller.observeNotification(kName, nullptr, QByteArrayLiteral("first"));
        controller.observeNotification(kName, nullptr, [&](const platform::Notification&) { ++blockCalls; });
        post();
        EXPECT_EQ(listener.firstCalls, 1);
        EXPECT_EQ(blockCalls, 1);
    }
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), 0U);
    post();
    EXPECT_EQ(blockCalls, 1);
}

TEST(ZEBNotificationControllerTest, ReplacingTheControllerEndsThePreviousOne)
{
    Listener listener;
    zeb_notificationController(&listener).observeNotification(kName, nullptr, QByteArrayLiteral("first"));
    zeb_setNotificationController(&listener, ZEBNotificationController::controllerWithObserver(&listener));
    post();
    EXPECT_EQ(listener.firstCalls, 0);
    EXPECT_EQ(zeb_notificationController(&listener).observationCount(), 0U);
}

#include "ZEBNotificationControllerTest.moc"
