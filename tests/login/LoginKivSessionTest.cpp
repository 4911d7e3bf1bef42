// The session keeper against the stand-in backend, on the virtual clock.
#include "LoginBackendFixture.h"

#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/LoginForumSession.h"
#include "login/session/LoginKivSession.h"

#include "foundation/network/HTTPRequestErrors.h"
#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <mutex>

namespace login_test {
namespace {

// The current user as the current-user module will keep it: a job-number user with a ticket.
class FakeCurrentUser final : public LoginCurrentUser {
public:
    QString curUserSession() const override
    {
        std::lock_guard lock(mutex);
        return sid;
    }
    void setCurUserSession(const QString& value) override
    {
        std::lock_guard lock(mutex);
        sid = value;
    }
    Credentials credentials() const override { return user; }

    mutable std::mutex mutex;
    QString sid;
    Credentials user;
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

    std::shared_ptr<FakeCurrentUser> user;
    std::shared_ptr<LoginKivSession> session;
};

TEST_F(LoginKivSessionTest, AValidSessionIsCheckedEvery600Seconds)
{
    advanceAndSettle(std::chrono::seconds(599));
    EXPECT_EQ(checks(), 0);
    advanceAndSettle(std::chrono::seconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == 1 && !session->isExpired(); }, kPatience));
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == 2; }, kPatience));
}

TEST_F(LoginKivSessionTest, AnExpiredSessionIsRenewedByTicketAtTheNextCheck)
{
    const QString before = user->curUserSession();
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("sid"), before}});
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return user->curUserSession() != before; }, kPatience));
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
    const QString before = user->curUserSession();
    platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return user->curUserSession() != before; }, kPatience));
    EXPECT_EQ(count(QStringLiteral("/passport/loginticket1")), 1);
    EXPECT_EQ(forum->resets, 1);
    LoginForumSession::install(nullptr);
}

TEST_F(LoginKivSessionTest, FailedRenewalsRecheckAtGrowingIntervalsAndAnnounceTheExpiry)
{
    int expiredNotices = 0;
    qint64 lastCode = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LoginKivSession::kSessionExpiredNotification, [&](const platform::Notification& note) {
            ++expiredNotices;
            lastCode = std::any_cast<platform::Error>(note.object).code;
        });
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiredNotices == 1; }, kPatience));
    EXPECT_EQ(lastCode, 409); // the revoked job-number ticket
    EXPECT_EQ(checks(), 1);
    // The first failed check only renewed; the renewal failed, so the next failed check re-checks 5 s later.
    advanceAndSettle(std::chrono::seconds(600));
    ASSERT_TRUE(testsupport::waitUntil([&] { return expiredNotices == 2; }, kPatience));
    advanceAndSettle(std::chrono::seconds(5));
    ASSERT_TRUE(testsupport::waitUntil([&] { return checks() == 3; }, kPatience));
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
