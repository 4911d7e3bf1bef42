#include "platform/DispatchGroup.h"

#include "testsupport/Wait.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;
using platform::DispatchGroup;
using platform::DispatchQueue;

TEST(DispatchGroup, WaitReturnsAfterEveryMemberRan)
{
    auto group = DispatchGroup::create();
    std::atomic<int> ran{0};
    for (int i = 0; i < 4; ++i)
        group->async(DispatchQueue::global(), [&] {
            QThread::msleep(10);
            ran.fetch_add(1);
        });
    EXPECT_TRUE(group->wait(10s));
    EXPECT_EQ(ran.load(), 4);
}

TEST(DispatchGroup, WaitTimesOutWhileWorkIsOutstanding)
{
    auto group = DispatchGroup::create();
    group->enter();
    EXPECT_FALSE(group->wait(20ms));
    group->leave();
    EXPECT_TRUE(group->wait(20ms));
}

TEST(DispatchGroup, NotifyRunsOnceEmptyAndAtOnceWhenAlreadyEmpty)
{
    auto group = DispatchGroup::create();
    group->enter();
    group->enter();
    int notified = 0;
    group->notify(DispatchQueue::main(), [&] { ++notified; });
    group->leave();
    testsupport::spinFor(20ms);
    EXPECT_EQ(notified, 0);
    group->leave();
    EXPECT_TRUE(testsupport::waitUntil([&] { return notified == 1; }));

    bool immediate = false;
    DispatchGroup::create()->notify(DispatchQueue::main(), [&] { immediate = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return immediate; }));
}

TEST(DispatchGroup, UnbalancedLeaveDoesNotUnderflow)
{
    auto group = DispatchGroup::create();
    group->leave();
    group->enter();
    EXPECT_FALSE(group->wait(10ms)); // the stray leave did not cancel this enter
    group->leave();
    EXPECT_TRUE(group->wait(10ms));
}
