// The session keeper against the stand-in backend, on the virtual clock.
#include "LoginBackendFixture.h"

#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/LoginForumSession.h"
#include "login/session/LoginKivSession.h"

#include "foundation/network/HTTPRequestErrors.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace login_test {
namespace {

// The current user as the current-user module will keep it: a job-number user with a ticket.
// The keeper reads the session id once per check, when it starts one: the reads tell when (on
// the virtual clock) each check started.
class FakeCurrentUser final : public LoginCurrentUser {
public:
    QString curUserSession() const override
    {
        std::lock_guard lock(mutex);
        checkStarts.push_back(platform::Clock::shared().monotonic());
        return sid;
    }
    void setCurUserSession(const QString& value) override
    {
        std::lock_guard lock(mutex);
        sid = value;
    }
    Credentials credentials() const override { return user; }

    QString session() const
    {
        std::lock_guard lock(mutex);
        return sid;
    }
    std::vector<std::chrono::milliseconds> checksStarted() const
    {
        std::lock_guard lock(mutex);
        return checkStarts;
    }

    mutable std::mutex mutex;
    QString sid;
    Credentials user;
    mutable std::vector<std::chrono::milliseconds> checkStarts;
};

class LoginKivSessionTest : public LoginBackendTest {
protected:
    void SetUp() override
    {
        LoginBackendTest::SetUp();
        user = std::make_shared<FakeCurrentUser>();
        LoginCurrentUser::install(user);
        YbKivJobNumberNormalLoginParam param;
        param.strJobNumber = kTeacherJobNumber;
        param.strPassword = kTeacherPassword;
        param.strBlowFish = QStringLiteral("bf-session");
        bool done = false;
        LoginKivJobNumberLogin::loginWithJobNumberNormal(
            param, [&](const HTTPRequestOperation::Ptr&, const QString&, bool success, const std::optional<QVariantMap>& info) {
                ASSERT_TRUE(success);
                user->sid = info->value(QStringLiteral("sid")).toString();
                user->user.isJobNumber = true;
                user->user.strJobNumber = kTeacherJobNumber;
                user->user.strTicket = info->value(QStringLiteral("ticket")).toString();
                user->user.strBlowFish = QStringLiteral("bf-session");
                done = true;
            });
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, kPatience));
        session = LoginKivSession::createSingleton();
        session->startCheckTimer();
    }
    void TearDown() override
    {
        session.reset();
        LoginKivSession::destroySingleton();
        LoginCurrentUser::install(nullptr);
        LoginBackendTest::TearDown();
    }
    // Moves the clock and lets the replies of what fell due arrive.
    void advanceAndSettle(std::chrono::seconds by)
    {
        clock->advance(by);
        testsupport::spinFor(std::chrono::milliseconds(50));
    }
    int checks() { return count(QStringLiteral("/api/user/check")); }
    int renewals() { return count(QStringLiteral("/passport/loginticket1")); }
    // Scripts the next `times` replies of a backend path.
    void script(const QString& path, int status, const QJsonObject& body = {}, int times = 1)
    {
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), body},
                                                    {QStringLiteral("times"), times}});
    }
    // Counts the keeper's expiry notices and keeps the last one's code.
    void watchExpiryNotices()
    {
        expiryToken = platform::NotificationCenter::defaultCenter().addObserver(
            LoginKivSession::kSessionExpiredNotification, [this](const platform::Notification& note) {
                ++expiryNotices;
                lastExpiryCode = std::any_cast<platform::Error>(note.object).code;
            });
    }

    std::shared_ptr<FakeCurrentUser> user;
    std::shared_ptr<LoginKivSession> session;
    int expiryNotices = 0;
    qint64 lastExpiryCode = 0;
    platform::ObserverToken expiryToken;
};

TEST_F(LoginKivSessionTest, AValidSessionIsCheckedEvery600Seconds)
{
    advanceAndSettle(std::chrono::seconds(599));
    EXPECT_EQ(checks(), 0);
    advanceAndSettle(std::chrono::seconds(1));
    // The answer must be handled before the next tick, or that tick finds the check still running.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return checks() == 1 && !session->isChecking() && !session->isExpired(); }, kPatience));
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == 2; }, kPatience));
}

TEST_F(LoginKivSessionTest, AnExpiredSessionIsRenewedByTicketAtTheNextCheck)
{
    const QString before = user->session();
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("sid"), before}});
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return user->session() != before; }, kPatience));
    EXPECT_TRUE(session->isExpired()); // until the next good check
    EXPECT_EQ(session->checkCount(), 0);
}

// The forum SDK as the life square will install it: told to take the session again.
class RecordingForum final : public LoginForumSession {
public:
    void resetForumSdkSessionId() override { ++resets; }
    int resets = 0;
};

TEST_F(LoginKivSessionTest, A401AnywhereRenewsAtOnceAndTellsTheForum)
{
    const auto forum = std::make_shared<RecordingForum>();
    LoginForumSession::install(forum);
    const QString before = user->session();
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return user->session() != before; }, kPatience));
    EXPECT_EQ(count(QStringLiteral("/passport/loginticket1")), 1);
    EXPECT_EQ(forum->resets, 1);
    LoginForumSession::install(nullptr);
}

TEST_F(LoginKivSessionTest, FailedRenewalsRecheckAtGrowingIntervalsAndAnnounceTheExpiry)
{
    watchExpiryNotices();
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiryNotices == 1; }, kPatience));
    EXPECT_EQ(lastExpiryCode, 409); // the revoked job-number ticket
    EXPECT_EQ(checks(), 1);
    // The first failed check only renewed; the renewal failed, so the next failed check re-checks 5 s later.
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiryNotices == 2; }, kPatience));
    advanceAndSettle(std::chrono::seconds(5));
    ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == 3 && expiryNotices == 3; }, kPatience));
    // Each refused check (whose 401 the REST layer also announces) renewed exactly once.
    EXPECT_EQ(renewals(), 3);
}

// The REST layer announces the refused check's 401 from another queue, so the notice may reach
// the main queue after the renewal that the check's answer started has already failed. Coming
// then, it renews nothing more: no second ticket request, no second expiry notice.
TEST_F(LoginKivSessionTest, TheRefusedChecksOwnLateNoticeRenewsNothingMore)
{
    const auto forum = std::make_shared<RecordingForum>();
    LoginForumSession::install(forum);
    std::mutex mutex;
    HTTPRequestOperation::Ptr refusedCheck;
    auto listener = platform::NotificationCenter::defaultCenter().addObserver(
        BaseHTTPRequestOperationUnauthorizedNotification, [&](const platform::Notification& note) {
            if (const auto* operation = std::any_cast<HTTPRequestOperation::Ptr>(&note.object)) {
                std::lock_guard lock(mutex);
                refusedCheck = *operation;
            }
        });
    watchExpiryNotices();
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            std::lock_guard lock(mutex);
            return expiryNotices == 1 && refusedCheck;
        },
        kPatience));
    ASSERT_EQ(refusedCheck->response()->statusCode, 401);

    // The notice arrives (again) now, on the main queue: a renewal would start at once.
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification, refusedCheck);
    EXPECT_EQ(forum->resets, 0);
    EXPECT_EQ(session->checkCount(), 1);
    // Any other request's 401 still renews at once.
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    EXPECT_EQ(forum->resets, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiryNotices == 2; }, kPatience));
    EXPECT_EQ(renewals(), 2);
    LoginForumSession::install(nullptr);
}

// Every check and every renewal fails: the quick re-checks come 5, 10, ... 50 s after the check
// before them; the check that finds more than ten failed renewals behind it resets the count
// and leaves the next check to the 600-s timer. Each failed check renews once and announces once.
TEST_F(LoginKivSessionTest, QuickRechecksStopOnceTheCountPassesItsLimit)
{
    struct Step {
        int at;            // seconds after the keeper started: when the check starts
        int countAfter;    // failed renewals counted once its renewal has failed
    };
    const Step steps[] = {
        {600, 1},                                            // first failure: renewal only
        {1200, 2},  {1205, 3},  {1215, 4},  {1230, 5},       // timer, then +5, +10, +15
        {1250, 6},  {1275, 7},  {1305, 8},  {1340, 9},       // +20 ... +35
        {1380, 10}, {1425, 11},                              // +40, +45: count 10 read, so...
        {1475, 1},                                           // ...+50; count 11 read: reset, renewal fails
        {1800, 2},  {1805, 3},                               // the timer again, then +5
    };
    watchExpiryNotices();
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    int done = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        clock->advance(std::chrono::seconds(step.at) - clock->monotonic());
        ++done;
        ASSERT_TRUE(testsupport::waitUntil([&] { return expiryNotices == done; }, kPatience));
        ASSERT_EQ(user->checksStarted().size(), size_t(done));
        EXPECT_EQ(user->checksStarted().back(), std::chrono::seconds(step.at));
        EXPECT_EQ(session->checkCount(), step.countAfter);
    }
    EXPECT_EQ(checks(), done);
    EXPECT_EQ(renewals(), done);
    EXPECT_EQ(expiryNotices, done);
}

// A check answered with a status that is neither 200 nor 401 is no valid session either: each
// leads to one renewal, and the next check finds the renewed session valid.
TEST_F(LoginKivSessionTest, ACheckAnsweredWithAnotherRefusalRenewsExactlyOnce)
{
    int renewed = 0;
    for (const int status : {403, 500}) {
        SCOPED_TRACE(status);
        script(QStringLiteral("/api/user/check"), status);
        const QString before = user->session();
        advanceAndSettle(std::chrono::seconds(600));
        ASSERT_TRUE(testsupport::waitUntil([&] { return user->session() != before; }, kPatience));
        EXPECT_TRUE(session->isExpired());
        ++renewed;
        const int checked = checks();
        advanceAndSettle(std::chrono::seconds(600));
        ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == checked + 1 && !session->isExpired(); }, kPatience));
        EXPECT_EQ(renewals(), renewed);
        EXPECT_EQ(session->checkCount(), 0);
    }
}

TEST_F(LoginKivSessionTest, ARenewalAnsweredWithoutASessionIdKeepsTheSessionAndResetsTheCount)
{
    watchExpiryNotices();
    const QString before = user->session();
    script(QStringLiteral("/passport/loginticket1"), 409, {{QStringLiteral("msg"), QStringLiteral("ticket void")}});
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiryNotices == 1; }, kPatience));
    ASSERT_EQ(session->checkCount(), 1);

    script(QStringLiteral("/passport/loginticket1"), 200,
           {{QStringLiteral("uid"), qint64(kTeacherUid)}, {QStringLiteral("unitid"), qint64(kUnitId)},
            {QStringLiteral("jobnumber"), kTeacherJobNumber}});
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return renewals() == 2 && session->checkCount() == 0; }, kPatience));
    EXPECT_EQ(user->session(), before);
    EXPECT_EQ(expiryNotices, 1);
}

TEST_F(LoginKivSessionTest, AStoppedKeeperSendsNothing)
{
    session->stopCheckTimer();
    EXPECT_TRUE(session->isExpired());
    advanceAndSettle(std::chrono::seconds(1200));
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(checks(), 0);
    EXPECT_EQ(count(QStringLiteral("/passport/loginticket1")), 0);
}

} // namespace
} // namespace login_test
