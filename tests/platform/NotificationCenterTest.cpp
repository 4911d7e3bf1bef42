#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using platform::DispatchQueue;
using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

TEST(NotificationCenter, DeliversByNameAndSenderInOrderOfObserving)
{
    auto center = NotificationCenter::create();
    int senderA = 0;
    int senderB = 0;
    std::vector<QString> seen;
    auto byName = center->addObserver(QStringLiteral("nf_login"), [&](const Notification& n) { seen.push_back(QStringLiteral("name:") + n.name); });
    auto all = center->addObserver(QString(), [&](const Notification& n) { seen.push_back(QStringLiteral("all:") + n.name); });
    auto fromA = center->addObserver(QStringLiteral("nf_login"), [&](const Notification&) { seen.push_back(QStringLiteral("fromA")); }, &senderA);

    struct Row {
        QString name;
        const void* sender;
        std::vector<QString> expected;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("nf_login"), nullptr, {QStringLiteral("name:nf_login"), QStringLiteral("all:nf_login")}},
        {QStringLiteral("nf_login"), &senderA, {QStringLiteral("name:nf_login"), QStringLiteral("all:nf_login"), QStringLiteral("fromA")}},
        {QStringLiteral("nf_login"), &senderB, {QStringLiteral("name:nf_login"), QStringLiteral("all:nf_login")}},
        {QStringLiteral("nf_after_logout"), &senderA, {QStringLiteral("all:nf_after_logout")}},
    };
    for (const auto& row : rows) {
        seen.clear();
        center->post(row.name, {}, {}, row.sender);
        EXPECT_EQ(seen, row.expected) << row.name.toStdString();
    }
}

TEST(NotificationCenter, CarriesObjectAndUserInfoSynchronouslyOnThePostingThread)
{
    auto center = NotificationCenter::create();
    std::atomic<bool> sameThread{false};
    std::atomic<int> value{0};
    QThread* poster = nullptr;
    auto token = center->addObserver(QStringLiteral("1600"), [&](const Notification& n) {
        sameThread = QThread::currentThread() == poster;
        value = std::any_cast<int>(n.object) + n.userInfo.value(QStringLiteral("extra")).toInt();
    });
    std::atomic<bool> done{false};
    DispatchQueue::global()->async([&] {
        poster = QThread::currentThread();
        center->post(QStringLiteral("1600"), 40, {{QStringLiteral("extra"), 2}});
        done = value.load() == 42; // delivered before post() returned
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.load(); }));
    EXPECT_TRUE(sameThread.load());
}

TEST(NotificationCenter, RemovedTokenIsNeverCalledAgain)
{
    auto center = NotificationCenter::create();
    int calls = 0;
    auto token = center->addObserver(QStringLiteral("x"), [&](const Notification&) { ++calls; });
    center->post(QStringLiteral("x"));
    token.reset();
    center->post(QStringLiteral("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center->observerCount(), 0u);

    { auto scoped = center->addObserver(QStringLiteral("x"), [&](const Notification&) { ++calls; }); }
    center->post(QStringLiteral("x"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, ObserverMayRemoveItselfOrAnotherDuringAPost)
{
    auto center = NotificationCenter::create();
    std::vector<int> calls;
    ObserverToken first;
    ObserverToken second;
    first = center->addObserver(QStringLiteral("x"), [&](const Notification&) {
        calls.push_back(1);
        first.reset();  // itself
        second.reset(); // a later observer of the same post
    });
    second = center->addObserver(QStringLiteral("x"), [&](const Notification&) { calls.push_back(2); });
    auto third = center->addObserver(QStringLiteral("x"), [&](const Notification&) { calls.push_back(3); });
    center->post(QStringLiteral("x"));
    center->post(QStringLiteral("x"));
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(NotificationCenter, ObserverMayPostAndObserveDuringAPost)
{
    auto center = NotificationCenter::create();
    std::vector<QString> calls;
    ObserverToken late;
    auto outer = center->addObserver(QStringLiteral("outer"), [&](const Notification&) {
        calls.push_back(QStringLiteral("outer"));
        late = center->addObserver(QStringLiteral("inner"), [&](const Notification&) { calls.push_back(QStringLiteral("late")); });
        center->post(QStringLiteral("inner"));
    });
    center->post(QStringLiteral("outer"));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("outer"), QStringLiteral("late")}));
}

TEST(NotificationCenter, OwnedObserverIsNotCalledOnceItsOwnerDied)
{
    auto center = NotificationCenter::create();
    struct Owner {
        int calls = 0;
    };
    auto owner = std::make_shared<Owner>();
    center->addObserver<Owner>(QStringLiteral("x"), owner, [](Owner& o, const Notification&) { ++o.calls; });
    center->post(QStringLiteral("x"));
    EXPECT_EQ(owner->calls, 1);
    EXPECT_EQ(center->observerCount(), 1u);
    owner.reset();
    center->post(QStringLiteral("x")); // would touch freed memory if the owner were not checked
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST(NotificationCenter, OwnerDyingOnAnotherThreadWhilePostsRunIsSafe)
{
    auto center = NotificationCenter::create();
    struct Owner {
        std::atomic<int> calls{0};
    };
    std::atomic<bool> stop{false};
    std::atomic<int> posts{0};
    for (int round = 0; round < 20; ++round) {
        auto owner = std::make_shared<Owner>();
        center->addObserver<Owner>(QStringLiteral("x"), owner, [](Owner& o, const Notification&) { o.calls.fetch_add(1); });
        std::atomic<bool> posterDone{false};
        DispatchQueue::global()->async([&] {
            while (!stop.load()) {
                center->post(QStringLiteral("x"));
                posts.fetch_add(1);
                if (posts.load() % 50 == 0)
                    break;
            }
            posterDone = true;
        });
        owner.reset(); // races the poster; sanitizers catch any use after free
        ASSERT_TRUE(testsupport::waitUntil([&] { return posterDone.load(); }));
    }
    stop = true;
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST(NotificationCenter, RemovingFromAnotherThreadWaitsForACallInProgress)
{
    auto center = NotificationCenter::create();
    std::atomic<bool> inCall{false};
    std::atomic<bool> callFinished{false};
    std::atomic<bool> release{false};
    auto token = center->addObserver(QStringLiteral("slow"), [&](const Notification&) {
        inCall = true;
        release.wait(false);
        callFinished = true;
    });
    DispatchQueue::global()->async([&] { center->post(QStringLiteral("slow")); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return inCall.load(); }));
    std::atomic<bool> removed{false};
    DispatchQueue::global()->async([&] {
        token.reset();
        removed = true;
        EXPECT_TRUE(callFinished.load()); // reset() returned only after the call ended
    });
    testsupport::spinFor(std::chrono::milliseconds(30));
    EXPECT_FALSE(removed.load());
    release = true;
    release.notify_all();
    EXPECT_TRUE(testsupport::waitUntil([&] { return removed.load(); }));
}
