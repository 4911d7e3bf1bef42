// The message box's unread polling on the virtual clock against a recording server: the login
// check, the 60-second rhythm, no overlapping checks, the counts and their notices, activation,
// stop and a tick during a drag.
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/MsgBoxInterface.h"

#include "WeiboTestConfig.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "uikit/UIScrollView.h"
#include "user/core/CurUserInfo.h"

#include "platform/ApplicationLifecycle.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

namespace {

constexpr std::chrono::seconds kTick{60};
const QString kUnreadPath = u"/user_api/unread"_s;

struct Unread {
    int atTopic, atComment, comment, praise;
};

class MsgBoxInterfaceTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        ASSERT_TRUE(recorder.listen());
        recorder.route("GET", kUnreadPath, [this](const HttpRequest&, HttpResponder responder) {
            std::lock_guard lock(mutex);
            if (holdReplies) {
                held.push_back(std::move(responder));
                return;
            }
            responder.respond(HttpResponse::json(QJsonObject{{u"t_at"_s, unread.atTopic},
                                                             {u"cmt_at"_s, unread.atComment},
                                                             {u"cmt"_s, unread.comment},
                                                             {u"t_praised"_s, unread.praise}}));
        });
        // Requests outlive two ticks: a slow check is slower than a poll interval.
        ASSERT_TRUE(weibo_test::useMicroblogHost(configDir.path(), recorder.baseUrl().toString(), {}, 600));
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
        updates = platform::NotificationCenter::defaultCenter().addObserver(
            MsgBoxInterface::kMsgBoxCountUpdated, [this](const platform::Notification& note) {
                const auto* count = std::any_cast<quint64>(&note.object);
                updateObjects.append(count ? QVariant(*count) : QVariant());
            });
    }
    void TearDown() override
    {
        box->removeObserverForUnreadWbInfo();
        box->stopPollingCheckForHint();
        CurWeiboInfo::instance().clearAllCache();
        VirtualClockTest::TearDown();
    }

    void setUnread(Unread values)
    {
        std::lock_guard lock(mutex);
        unread = values;
    }
    int requests() const { return recorder.requestCount(kUnreadPath); }
    // Advances a tick and waits until the server saw `expected` requests and their answers
    // came back.
    void tickExpecting(int expected)
    {
        clock->advance(kTick);
        EXPECT_TRUE(waitChecked(expected)) << requests();
    }
    // Waits until the server saw `expected` requests and the last one's answer came back.
    bool waitChecked(int expected)
    {
        return testsupport::waitUntil([&] { return requests() == expected && !box->isChecking(); });
    }
    void settle() { testsupport::spinFor(std::chrono::milliseconds(30)); }
    Unread counts() const
    {
        return {int(box->newReceivedAtWeiboCount()), int(box->newReceivedAtReplyCount()),
                int(box->newReceivedCommentCount()), int(box->newReceivedPraiseCount())};
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    loopback_http::LoopbackHttpServer recorder;
    std::mutex mutex;
    Unread unread{0, 0, 0, 0};                // guarded by mutex
    bool holdReplies = false;                 // guarded by mutex
    std::vector<HttpResponder> held;          // guarded by mutex
    MsgBoxInterfacePtr box = MsgBoxInterface::create();
    QVariantList updateObjects;
    platform::ObserverToken updates;
};

bool operator==(const Unread& a, const Unread& b)
{
    return a.atTopic == b.atTopic && a.atComment == b.atComment && a.comment == b.comment && a.praise == b.praise;
}

} // namespace

TEST_F(MsgBoxInterfaceTest, TheLoginCheckSendsNothingAndTheFirstRequestGoesAtTheFirstTick)
{
    box->startPollingCheckForHint(); // before the session has its manager, as at login
    CurWeiboInfo::instance().createAllCache();
    settle();
    EXPECT_EQ(requests(), 0);
    clock->advance(kTick - std::chrono::seconds(1));
    settle();
    EXPECT_EQ(requests(), 0);
    tickExpecting(1);
    tickExpecting(2);
}

TEST_F(MsgBoxInterfaceTest, ASlowCheckIsNeverOverlapped)
{
    CurWeiboInfo::instance().createAllCache();
    {
        std::lock_guard lock(mutex);
        holdReplies = true;
    }
    box->startPollingCheckForHint();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests() == 1; }));
    clock->advance(kTick);
    clock->advance(kTick);
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidBecomeActiveNotification);
    settle();
    EXPECT_EQ(requests(), 1) << "two ticks and an activation during a slow check";

    setUnread({1, 0, 0, 0});
    recorder.queue()->sync([&] {
        std::lock_guard lock(mutex);
        holdReplies = false;
        held.front().respond(HttpResponse::json(QJsonObject{{u"t_at"_s, 1}}));
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return box->newReceivedAtWeiboCount() == 1; }));
    tickExpecting(2);
}

TEST_F(MsgBoxInterfaceTest, APollReplacesAllFourCountsOnlyWhenOneDiffers)
{
    CurWeiboInfo::instance().createAllCache();
    box->startPollingCheckForHint();
    ASSERT_TRUE(waitChecked(1));
    EXPECT_TRUE(updateObjects.isEmpty()) << "the server's zeros equal the counts at creation";

    struct Step {
        const char* name;
        Unread server;
        int notices;
    } const steps[] = {
        {"every count new", {3, 2, 1, 4}, 1},
        {"the same counts", {3, 2, 1, 4}, 0},
        {"only praise differs", {3, 2, 1, 5}, 1},
    };
    int expected = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        updateObjects.clear();
        setUnread(step.server);
        tickExpecting(++expected);
        EXPECT_TRUE(counts() == step.server);
        EXPECT_EQ(updateObjects.size(), step.notices);
        if (step.notices)
            EXPECT_FALSE(updateObjects.first().isValid()) << "a poll's notice has no object";
    }
}

TEST_F(MsgBoxInterfaceTest, AListSetsItsCountByNotice)
{
    box->addObserverForUnreadWbInfo();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(MsgBoxInterface::kCommentCountChanged, quint64(7));
    center.post(MsgBoxInterface::kPraiseCountChanged, QVariant(4));
    center.post(MsgBoxInterface::kAtWeiboCountChanged, quint64(2));
    EXPECT_TRUE(counts() == (Unread{2, 0, 7, 4}));
    center.post(MsgBoxInterface::kCommentCountChanged);
    EXPECT_EQ(box->newReceivedCommentCount(), 0u) << "a notice without object stores 0";
    EXPECT_EQ(updateObjects, (QVariantList{quint64(7), quint64(4), quint64(2), quint64(0)}));

    box->removeObserverForUnreadWbInfo();
    center.post(MsgBoxInterface::kPraiseCountChanged, quint64(9));
    EXPECT_EQ(box->newReceivedPraiseCount(), 4u);
}

TEST_F(MsgBoxInterfaceTest, ActivationChecksWhilePollingAndNothingAfterStop)
{
    CurWeiboInfo::instance().createAllCache();
    box->startPollingCheckForHint();
    ASSERT_TRUE(waitChecked(1));
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::ApplicationLifecycle::kDidBecomeActiveNotification);
    ASSERT_TRUE(waitChecked(2));

    box->stopPollingCheckForHint();
    center.post(platform::ApplicationLifecycle::kDidBecomeActiveNotification);
    clock->advance(kTick * 2);
    settle();
    EXPECT_EQ(requests(), 2);

    box->triggerPollingCheck();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests() == 3; })) << "a trigger checks at once";
}

TEST_F(MsgBoxInterfaceTest, ATickDuringADragWaitsUntilTheFingerLifts)
{
    CurWeiboInfo::instance().createAllCache();
    box->startPollingCheckForHint();
    ASSERT_TRUE(waitChecked(1));
    UIScrollView timeline;
    timeline.touchesBegan({}, nullptr);
    clock->advance(kTick);
    clock->advance(kTick);
    settle();
    EXPECT_EQ(requests(), 1) << "the ticks wait";
    timeline.touchesEnded({}, nullptr);
    ASSERT_TRUE(waitChecked(2));
    settle();
    EXPECT_EQ(requests(), 2) << "one check for the ticks that waited";
}
