#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/ObservableProperty.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

using platform::ObservableProperty;

namespace {

enum class SendState { Sending, Sent, Failed };

} // namespace

TEST(ObservableProperty, CallsObserversWithNewAndOldValueOnEverySet)
{
    ObservableProperty<SendState> state(SendState::Sending);
    std::vector<std::pair<SendState, SendState>> seen;
    auto token = state.observe([&](SendState now, SendState before) { seen.emplace_back(now, before); });
    state.setValue(SendState::Failed);
    state.setValue(SendState::Failed); // an equal value is announced too
    state.setValue(SendState::Sent);
    const std::vector<std::pair<SendState, SendState>> expected = {
        {SendState::Failed, SendState::Sending},
        {SendState::Failed, SendState::Failed},
        {SendState::Sent, SendState::Failed},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(state.value(), SendState::Sent);
}

TEST(ObservableProperty, EndedObservationIsNeverCalledAgain)
{
    ObservableProperty<QString> text;
    int calls = 0;
    {
        auto token = text.observe([&](const QString&, const QString&) { ++calls; });
        text.setValue(QStringLiteral("a"));
        EXPECT_EQ(text.observerCount(), 1u);
    }
    text.setValue(QStringLiteral("b"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text.observerCount(), 0u);
}

TEST(ObservableProperty, OwnerTiedObservationEndsWithTheOwner)
{
    struct Bubble {
        int updates = 0;
    };
    ObservableProperty<int> progress;
    auto bubble = std::make_shared<Bubble>();
    progress.observe<Bubble>(bubble, [](Bubble& b, int, int) { ++b.updates; });
    progress.setValue(50);
    EXPECT_EQ(bubble->updates, 1);
    std::weak_ptr<Bubble> watch = bubble;
    bubble.reset();
    progress.setValue(100); // no call into the released owner
    EXPECT_TRUE(watch.expired());
}

TEST(ObservableProperty, ObserverMayReadAndSetThePropertyAgain)
{
    ObservableProperty<int> value(0);
    std::vector<int> readInside;
    auto token = value.observe([&](int now, int) {
        readInside.push_back(value.value());
        if (now < 3)
            value.setValue(now + 1);
    });
    value.setValue(1);
    EXPECT_EQ(readInside, (std::vector<int>{1, 2, 3}));
}

TEST(ObservableProperty, SetsFromManyThreadsReachEveryObserverOnTheSettingThread)
{
    ObservableProperty<int> counter;
    std::atomic<int> calls{0};
    std::atomic<bool> onSettingThread{true};
    auto token = counter.observe([&](int, int) {
        ++calls;
        if (platform::DispatchQueue::current() == platform::DispatchQueue::main().get())
            onSettingThread = false;
    });
    auto group = platform::DispatchGroup::create();
    for (int t = 0; t < 8; ++t)
        group->async(platform::DispatchQueue::global(), [&counter, t] {
            for (int i = 0; i < 100; ++i)
                counter.setValue(t * 1000 + i);
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return group->wait(std::chrono::milliseconds(0)); }));
    EXPECT_EQ(calls.load(), 800);
    EXPECT_TRUE(onSettingThread.load());
}
