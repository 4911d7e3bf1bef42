#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"

#include <gtest/gtest.h>

#include <memory>

using platform::Notification;
using platform::NotificationCenter;

TEST(UiNotification, NewEventHasItsInitialValues)
{
    const UiNotification event;
    EXPECT_EQ(event.dwTypeCode(), 0u);
    EXPECT_EQ(event.dwStatusCode(), 200);
    EXPECT_EQ(event.strMsg(), QString());
    EXPECT_FALSE(event.strMsg().isNull());
    EXPECT_FALSE(event.exData().isValid());
    EXPECT_EQ(event.notificationName(), QStringLiteral("0"));

    const UiNotification failed = UiNotification::notifyWithStatus(500, QStringLiteral("失败"));
    EXPECT_EQ(failed.dwTypeCode(), 0u);
    EXPECT_EQ(failed.dwStatusCode(), 500);
    EXPECT_EQ(failed.strMsg(), QStringLiteral("失败"));

    EXPECT_EQ(UiNotification::initWithCode(4294967295u, 1).notificationName(), QStringLiteral("4294967295"));
}

TEST(UiNotification, PostsItselfUnderItsDecimalCode)
{
    NotificationObservers observers;
    std::vector<const UiNotification*> seen;
    std::shared_ptr<int> model;
    observers.addObserverExt(QStringLiteral("1600"), [&](const Notification& note) {
        const UiNotification* event = UiNotification::from(note);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->dwTypeCode(), 1600u);
        EXPECT_EQ(event->otherInfoForKey(QStringLiteral("k")).toString(), QStringLiteral("v"));
        model = event->exData().value<std::shared_ptr<int>>();
        seen.push_back(event);
    });

    UiNotification event = UiNotification::initWithCode(1600, 200);
    event.setExData(QVariant::fromValue(std::make_shared<int>(42)));
    event.setOtherInfo(QStringLiteral("v"), QStringLiteral("k"));
    event.postNotification();
    UiNotification::initWithCode(160, 200).postNotification();

    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(model);
    EXPECT_EQ(*model, 42);
}

TEST(NotificationObservers, ExtReplacesWhilePlainAddRegistersAgain)
{
    auto center = NotificationCenter::create();
    NotificationObservers observers(*center);
    int ext = 0;
    int plain = 0;
    observers.addObserverExt(QStringLiteral("1900"), [&](const Notification&) { ++ext; });
    observers.addObserverExt(QStringLiteral("1900"), [&](const Notification&) { ++ext; });
    observers.addObserver({QStringLiteral("1600"), QStringLiteral("1601")}, [&](const Notification&) { ++plain; });
    observers.addObserver({QStringLiteral("1600")}, [&](const Notification&) { ++plain; });

    center->post(QStringLiteral("1900"));
    EXPECT_EQ(ext, 1);
    center->post(QStringLiteral("1600"));
    EXPECT_EQ(plain, 2);
    center->post(QStringLiteral("1601"));
    EXPECT_EQ(plain, 3);

    int sent = 0;
    const int sender = 0;
    observers.addObserverExt(QStringLiteral("1900"), [&](const Notification&) { ++sent; }, &sender);
    center->post(QStringLiteral("1900"), {}, {}, &sender);
    EXPECT_EQ(ext, 2);
    EXPECT_EQ(sent, 1);

    observers.removeObserver(QStringLiteral("1900"));
    center->post(QStringLiteral("1900"), {}, {}, &sender);
    EXPECT_EQ(ext, 2);
    EXPECT_EQ(sent, 2);
}

TEST(NotificationObservers, RegistrationsEndWithTheirOwner)
{
    auto center = NotificationCenter::create();
    int calls = 0;
    {
        NotificationObservers observers(*center);
        observers.addObserver({QStringLiteral("x")}, [&](const Notification&) { ++calls; });
        center->post(QStringLiteral("x"));
    }
    center->post(QStringLiteral("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center->observerCount(), 0u);
}
