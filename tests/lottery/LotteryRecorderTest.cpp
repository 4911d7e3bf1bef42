// The lottery's requests as a recording TLS server receives them, with the process's
// configuration pointing the office platform's "point" and "main" hosts at it: the host rule
// (worked out once), the reply order of the grade lists, the failure texts, the cookie masked
// in the failure log, a cancellation, and a server whose certificate is not trusted.
#include "LotteryCalls.h"
#include "LotteryHostsConfig.h"

#include "lottery/net/LotteryCache.h"
#include "lottery/net/LotteryRequestManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"
#include "foundation/network/URLErrors.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr auto kSid = "sid-4f2a";

class LotteryRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(trusted.isValid());
        ASSERT_TRUE(untrusted.isValid());
        TrustedCertificates::addCACertificates({trusted.caCertificate()});
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = recorderAuthority().serverConfiguration();
        recorder = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        ASSERT_TRUE(recorder->listen());
        answer(HttpResponse::json(QJsonObject{}));
        // The compatible table's "point" wins over the current one's, which names no server.
        ASSERT_TRUE(useOfficePlatformHosts(configDir.path(), {{u"point"_s, host()}},
                                           {{u"point"_s, u"127.0.0.1:1"_s}, {u"main"_s, host()}}));
        CurUserInfo::instance().setStrSid(QString::fromLatin1(kSid));
        CurUserInfo::instance().setQwUid(100001);
        LotteryCache::shareInstance().createNetRequestmanager();
    }
    void TearDown() override
    {
        LotteryCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setStrSid(QString());
    }
    virtual const loopback_http::TestCertificateAuthority& recorderAuthority() const { return trusted; }

    QString host() const { return u"127.0.0.1:%1"_s.arg(recorder->port()); }
    void answer(HttpResponse response)
    {
        recorder->setFallback([response](const HttpRequest&) { return response; });
    }
    HttpRequest lastRequest() const
    {
        const auto requests = recorder->requests();
        return requests.isEmpty() ? HttpRequest() : requests.last();
    }

    const loopback_http::TestCertificateAuthority trusted = loopback_http::TestCertificateAuthority::create();
    const loopback_http::TestCertificateAuthority untrusted = loopback_http::TestCertificateAuthority::create();
    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    std::unique_ptr<loopback_http::LoopbackHttpServer> recorder;
};

// The same with the recorder's certificate from an authority the client does not trust.
class LotteryUntrustedServerTest : public LotteryRecorderTest {
protected:
    const loopback_http::TestCertificateAuthority& recorderAuthority() const override { return untrusted; }
};

} // namespace

TEST(LotteryHostRuleTest, ThePointHostComesFromTheCompatibleTableElseTheCurrentOneWithHttpsInFront)
{
    struct Case {
        const char* compatible;
        const char* current;
        const char* host;
    } const cases[] = {
        {"point.edu", "old.edu", "https://point.edu"},
        {"", "point.edu", "https://point.edu"},
        {nullptr, "point.edu:8443", "https://point.edu:8443"},
        {"http://point.edu", "old.edu", "http://point.edu"},
        {nullptr, "https://point.edu", "https://point.edu"},
        {nullptr, nullptr, "https://"},
    };
    for (const Case& c : cases) {
        QVariantMap kiv{{u"COMPATIBLE_VERSION"_s, QVariantMap()}, {u"VERSION"_s, QVariantMap()}};
        if (c.compatible)
            kiv.insert(u"COMPATIBLE_VERSION"_s, QVariantMap{{u"point"_s, QString::fromUtf8(c.compatible)}});
        if (c.current)
            kiv.insert(u"VERSION"_s, QVariantMap{{u"point"_s, QString::fromUtf8(c.current)}, {u"main"_s, u"m.edu"_s}});
        EXPECT_EQ(LotteryRequestManager::hostFromConfiguration(kiv), QString::fromUtf8(c.host)) << c.current;
    }
}

TEST_F(LotteryRecorderTest, TheHostIsWorkedOutOnceAndRequestsCarryTheSessionCookie)
{
    const QString expected = u"https://"_s + host();
    EXPECT_EQ(LotteryRequestManager::hostUrlString(), expected);
    EXPECT_EQ(LotteryRequestManager::mainHost(), host()) << "the main host is used as it stands";
    LotteryCache::shareInstance().deleteNetRequestmanager();
    LotteryCache::shareInstance().createNetRequestmanager();
    EXPECT_EQ(LotteryCache::shareInstance().netManager()->baseURL(), QUrl(expected));

    LotteryCalls<QVariant> count;
    ASSERT_TRUE(LotteryRequestNet::getCountWithItemType(10001, count.block()));
    ASSERT_TRUE(count.waitForCall());
    EXPECT_TRUE(count.last().success);
    const HttpRequest seen = lastRequest();
    EXPECT_EQ(seen.method(), "GET");
    EXPECT_EQ(seen.path(), u"/api/mission/count"_s);
    EXPECT_EQ(seen.query().queryItemValue(u"itemtype"_s), u"10001"_s);
    EXPECT_EQ(seen.cookieValue("KIVSID"), kSid);
    EXPECT_EQ(seen.cookieValue("PHPSESSID"), kSid);

    LotteryCalls<QVariant> outside;
    ASSERT_TRUE(LotteryRequestNet::getStrUrl(u"https://localhost:%1/elsewhere"_s.arg(recorder->port()), {}, outside.block()));
    ASSERT_TRUE(outside.waitForCall());
    EXPECT_EQ(lastRequest().path(), u"/elsewhere"_s);
    EXPECT_TRUE(lastRequest().cookieValue("KIVSID").isEmpty()) << "the session goes to the platform's hosts only";
}

TEST_F(LotteryRecorderTest, TheGradeListsKeepTheReplyOrderOfKeysThatSortOtherwise)
{
    answer(HttpResponse::bytes(R"({"2":{"total":1,"rank":2,"prize":[{"prize_id":201}]},"10":{"rank":10},"1":{"rank":1}})",
                               "application/json"));
    const auto ranks = [](const QList<TLotteryLogList>& groups) {
        QList<std::int64_t> found;
        for (const TLotteryLogList& group : groups)
            found.append(group.rank);
        return found;
    };
    LotteryCalls<std::optional<QList<TLotteryLogList>>> winners;
    ASSERT_TRUE(LotteryRequestNet::getLotteryLogListwithOperationBlock(winners.block()));
    ASSERT_TRUE(winners.waitForCall());
    ASSERT_TRUE(winners.last().result);
    EXPECT_EQ(ranks(*winners.last().result), (QList<std::int64_t>{2, 10, 1}));

    LotteryCalls<std::optional<QList<TLotteryLogList>>> prizes;
    ASSERT_TRUE(LotteryRequestNet::getPrizeListwithOperationBlock(prizes.block()));
    ASSERT_TRUE(prizes.waitForCall());
    ASSERT_TRUE(prizes.last().result);
    EXPECT_EQ(ranks(*prizes.last().result), (QList<std::int64_t>{2, 10, 1}));
    EXPECT_EQ(lastRequest().path(), u"/api/prize/list"_s);
}

TEST_F(LotteryRecorderTest, AFailureTellsTheReplysMessageElseTheRequestErrorsText)
{
    struct Case {
        const char* name;
        HttpResponse response;
        QString message;
    } const cases[] = {
        {"500 with a msg", HttpResponse::json(QJsonObject{{u"msg"_s, u"维护中"_s}}, 500), u"维护中"_s},
        {"403 without a msg", HttpResponse::json(QJsonObject{{u"code"_s, 3}}, 403), QString()},
        {"502 with a list", HttpResponse::json(QJsonArray{1}, 502), u"不是NSDictionary类型"_s},
        {"a stall past the time-out",
         HttpResponse::json(QJsonObject{}).setDelay(std::chrono::seconds(4), HttpResponse::DelayClock::RealTime),
         URLErrors::description(URLErrors::TimedOut)},
    };
    for (const Case& c : cases) {
        answer(c.response);
        LotteryCalls<std::optional<Jackpot>> calls;
        ASSERT_TRUE(LotteryRequestNet::getJackpotListWithOperationBlock(calls.block()));
        ASSERT_TRUE(calls.waitForCall()) << c.name;
        EXPECT_FALSE(calls.last().success) << c.name;
        EXPECT_EQ(calls.last().message, c.message) << c.name;
    }
}

TEST_F(LotteryRecorderTest, TheFailureLogMasksTheCookieAndACancelledRequestCallsNoBlock)
{
    testsupport::LogRecorder log;
    answer(HttpResponse::json(QJsonObject{{u"msg"_s, u"down"_s}}, 500));
    LotteryCalls<std::optional<LotteryWinningLogs>> failed;
    ASSERT_TRUE(LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(failed.block()));
    ASSERT_TRUE(failed.waitForCall());
    EXPECT_EQ(failed.last().message, u"down"_s);
    ASSERT_TRUE(log.contains(platform::log::Level::Error, u"api/log/marquee"_s));
    EXPECT_TRUE(log.contains(u"\"Cookie\": \"***\""_s));
    EXPECT_FALSE(log.contains(QString::fromLatin1(kSid))) << "the session never reaches a log line";

    answer(HttpResponse::json(QJsonObject{}).setDelay(std::chrono::milliseconds(500), HttpResponse::DelayClock::RealTime));
    LotteryCalls<std::optional<Jackpot>> cancelled;
    const auto operation = LotteryRequestNet::getJackpotListWithOperationBlock(cancelled.block());
    ASSERT_TRUE(operation);
    operation->cancel();
    EXPECT_TRUE(testsupport::waitUntil([&] { return operation->isFinished(); }));
    testsupport::spinFor(std::chrono::milliseconds(600));
    EXPECT_TRUE(cancelled.calls.isEmpty());
}

TEST_F(LotteryUntrustedServerTest, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo)
{
    LotteryCalls<std::optional<Jackpot>> calls;
    ASSERT_TRUE(LotteryRequestNet::getJackpotListWithOperationBlock(calls.block()));
    ASSERT_TRUE(calls.waitForCall());
    EXPECT_FALSE(calls.last().success);
    EXPECT_FALSE(calls.last().message.isEmpty());
    EXPECT_TRUE(recorder->requests().isEmpty());
}
