// The microblog API as a recording server receives it: per call the method, the path (at the
// host's root or under the base path), the body and the identity header fields; the error
// texts; nothing sent without a manager; a cancel calling no block; secrets masked; TLS.
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/WeiboNet.h"

#include "WeiboTestConfig.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "user/core/CurUserInfo.h"


#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

struct Outcome {
    bool done = false;
    QString errorText;
    bool success = false;
    QVariant result;
};

class WeiboNetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recorder.listen());
        recorder.setFallback([](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"ok"_s, 1}}); });
        configureMicroblogHost(microblogHost());
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
        CurWeiboInfo::instance().createAllCache();
    }
    void TearDown() override { CurWeiboInfo::instance().clearAllCache(); }

    // The recorder with a scheme and the base path "api". The configuration is read once per
    // process, so a suite names its host here.
    virtual QString microblogHost() const { return recorder.baseUrl().toString() + u"/api"_s; }

    void configureMicroblogHost(const QString& host) { ASSERT_TRUE(weibo_test::useMicroblogHost(configDir.path(), host)); }

    template<typename Start>
    Outcome call(Start start)
    {
        auto outcome = std::make_shared<Outcome>();
        const auto operation = start([outcome](const WeiboNet::OperationPtr&, const QString& errorText, bool success,
                                               const QVariant& result) {
            EXPECT_FALSE(outcome->done) << "a block runs once";
            *outcome = {true, errorText, success, result};
        });
        EXPECT_TRUE(operation);
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome->done; }));
        return *outcome;
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    loopback_http::LoopbackHttpServer recorder;
};

using Block = WeiboNet::OperationBlock;

QJsonObject bodyOf(const HttpRequest& request)
{
    return request.body().isEmpty() ? QJsonObject() : request.jsonBody().object();
}

} // namespace

TEST_F(WeiboNetTest, EachCallSendsItsMethodPathAndBody)
{
    using Start = std::function<WeiboNet::OperationPtr(Block)>;
    struct Case {
        const char* name;
        Start start;
        QByteArray method;
        QByteArray target;
        QJsonObject body;
    } const cases[] = {
        {"plaza, newest page", [](Block b) { return WeiboNet::netTopicListWithIdMax(0, 20, true, b); }, "GET",
         "/topic_api/square/page_size/20", {}},
        {"followed, next page", [](Block b) { return WeiboNet::netTopicListWithIdMax(1, 20, false, b); }, "GET",
         "/topic_api/timeline/page_size/20/id_max/1", {}},
        {"one user", [](Block b) { return WeiboNet::netTopicWithUid(7, 30, 20, b); }, "GET",
         "/topic_api/user/uid/7/page_size/20/id_max/30", {}},
        {"a group, under the base path", [](Block b) { return WeiboNet::netTopicListWithIdMaxV2(0, 3, 20, b); }, "GET",
         "/api/topic_api/group/group_id/3/page_size/20", {}},
        {"one topic", [](Block b) { return WeiboNet::netLongTopicWithTid(9, b); }, "GET", "/topic_api/topic/tid/9", {}},
        {"new topic", [](Block b) { return WeiboNet::netTopicAddWithContent(u"a b#/"_s, {}, 0, b); }, "POST",
         "/api/topic_api/topic", {{u"content"_s, u"a%20b%23%2F"_s}}},
        {"new topic with pictures in a group",
         [](Block b) { return WeiboNet::netTopicAddWithContent(u"x"_s, u"4,5,"_s, 6, b); }, "POST", "/api/topic_api/topic",
         {{u"content"_s, u"x"_s}, {u"category"_s, u"image"_s}, {u"extra_id"_s, u"4,5,"_s}, {u"group_id"_s, u"6"_s}}},
        {"forward as a comment", [](Block b) { return WeiboNet::netTopicRepostWithContent(u"好 的"_s, 9, true, b); }, "POST",
         "/api/topic_api/repost", {{u"content"_s, u"%E5%A5%BD%20%E7%9A%84"_s}, {u"root_tid"_s, u"9"_s}, {u"reply_flag"_s, 1}}},
        {"forward in a group", [](Block b) { return WeiboNet::netTopicRepostWithContent(u"x"_s, 9, false, 6, b); }, "POST",
         "/api/topic_api/repost", {{u"content"_s, u"x"_s}, {u"root_tid"_s, u"9"_s}, {u"reply_flag"_s, 0}, {u"group_id"_s, u"6"_s}}},
        {"delete a topic", [](Block b) { return WeiboNet::netDelTopicWithTid(9, b); }, "DELETE", "/topic_api/topic/tid/9", {}},
        {"keyword search", [](Block b) { return WeiboNet::netTopicWithKeyWord(u"a b#/"_s, 0, 20, 0, b); }, "GET",
         "/search_api/topic/keyword/a%20b%23%2F/page_size/20", {}},
        {"keyword search in a group", [](Block b) { return WeiboNet::netTopicWithKeyWord(u"k"_s, 5, 20, 3, b); }, "GET",
         "/search_api/topic/keyword/k/page_size/20/id_max/5/group_id/3/", {}},
        {"keyword and group", [](Block b) { return WeiboNet::netTopicWithKeyWordAndGid(u"k"_s, 0, 3, 20, b); }, "GET",
         "/api/search_api/topic/keyword/k/group_id/3/page_size/20", {}},
        {"my groups", [](Block b) { return WeiboNet::netQunList(b); }, "GET", "/group_api/my_group", {}},
        {"glances", [](Block b) { return WeiboNet::netGlancesAddWithTidArray({5, 5, 7}, b, nullptr); }, "POST",
         "/topic_api/glances", {{u"tids"_s, QJsonArray{5, 5, 7}}}},
        {"tallys", [](Block b) { return WeiboNet::netGlancesGetWithTidArray({5, 7}, b); }, "GET",
         "/topic_api/tallys/tids/5,7", {}},
        {"comments", [](Block b) { return WeiboNet::netCommentListWithTid(9, 0, 20, b); }, "GET",
         "/reply_api/replylist/tid/9/page_size/20", {}},
        {"forwards", [](Block b) { return WeiboNet::netForwardListWithTid(9, 4, 20, b); }, "GET",
         "/topic_api/repolist/tid/9/page_size/20/id_max/4", {}},
        {"praisers", [](Block b) { return WeiboNet::netPraiseListWithTid(9, 4, 20, b); }, "GET",
         "/praise_api/praisors/tid/9/page_size/20/id_max/4", {}},
        {"comment", [](Block b) { return WeiboNet::netTopicReplyWithContent(u"a b"_s, 9, true, b); }, "POST",
         "/reply_api/reply/tid/9", {{u"content"_s, u"a%20b"_s}, {u"reflag"_s, 0}, {u"relay"_s, 1}}},
        {"reply to a comment", [](Block b) { return WeiboNet::netReplyReplyWithContent(u"x"_s, 9, 3, false, b); }, "POST",
         "/reply_api/comment/tid/9/rid/3",
         {{u"content"_s, u"x"_s}, {u"reflag"_s, 0}, {u"relay"_s, 0}, {u"without_mention"_s, 0}}},
        {"delete a comment", [](Block b) { return WeiboNet::netDelReplyWithTid(9, 3, b); }, "DELETE",
         "/reply_api/reply/tid/9/rid/3", {}},
        {"praise", [](Block b) { return WeiboNet::netPraiseAddOrDelTopicWithTid(9, true, b); }, "POST",
         "/praise_api/praise/tid/9", {}},
        {"withdraw", [](Block b) { return WeiboNet::netPraiseAddOrDelTopicWithTid(9, false, b); }, "DELETE",
         "/praise_api/praise/tid/9", {}},
        {"unread, under the base path", [](Block b) { return WeiboNet::netUnreadOperationBlock(b); }, "GET",
         "/api/user_api/unread", {}},
        {"comments mentioning me", [](Block b) { return WeiboNet::netAtCommentWithIdMax(0, 20, b); }, "GET",
         "/reply_api/mentionme/page_size/20", {}},
        {"topics mentioning me", [](Block b) { return WeiboNet::netAtTopicWithIdMax(2, 20, b); }, "GET",
         "/topic_api/mentionme/page_size/20/id_max/2", {}},
        {"comments on mine", [](Block b) { return WeiboNet::netCommentMeWithIdMax(0, 20, b); }, "GET",
         "/reply_api/replyme/page_size/20", {}},
        {"praises of mine", [](Block b) { return WeiboNet::netPraiseMeWithIdMax(0, 20, b); }, "GET",
         "/praise_api/tome/page_size/20", {}},
        {"report a user", [](Block b) { return WeiboNet::netReportWithType(u"user"_s, 42, u"广告"_s, u"a b"_s, b); }, "POST",
         "/api/report_api/report",
         {{u"type"_s, u"user"_s}, {u"id"_s, 42}, {u"reason"_s, u"%E5%B9%BF%E5%91%8A"_s}, {u"content"_s, u"a%20b"_s}}},
        {"delete a picture", [](Block b) { return WeiboNet::netDeleteImageWithImageid(8, b); }, "DELETE",
         "/api/upload_api/image/id/8", {}},
    };
    const QString cloudId =
        zq_fileConfigProductCloudID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()).toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearRequestLog();
        const Outcome outcome = call(c.start);
        EXPECT_TRUE(outcome.success);
        EXPECT_TRUE(outcome.errorText.isNull());
        EXPECT_EQ(outcome.result.toMap().value(u"ok"_s).toInt(), 1);
        const QList<HttpRequest> requests = recorder.requests();
        ASSERT_EQ(requests.size(), 1);
        const HttpRequest& request = requests.first();
        EXPECT_EQ(request.method(), c.method);
        EXPECT_EQ(request.target(), c.target);
        EXPECT_EQ(bodyOf(request), c.body);
        if (c.method != "POST")
            EXPECT_TRUE(request.body().isEmpty());
        EXPECT_EQ(request.header("WEIBO-API-KEY"), "local-weibo-key");
        EXPECT_EQ(request.header("WEIBO-API-SECRET"), "local-weibo-secret");
        EXPECT_EQ(request.header("WEM-SID"), "sid-1");
        EXPECT_EQ(request.header("CLOUD-ID"), cloudId.toUtf8());
        EXPECT_EQ(request.header("Content-Type"), "application/json");
    }
}

TEST_F(WeiboNetTest, UploadsSendTheirKindAndOneFilePart)
{
    recorder.clearRequestLog();
    EXPECT_TRUE(call([](Block b) { return WeiboNet::netUploadImageWithImageData("JPEG", false, b, u"1"_s); }).success);
    EXPECT_TRUE(call([](Block b) { return WeiboNet::netUploadImageWithImageData("JPEG2", false, b); }).success);
    const QList<HttpRequest> requests = recorder.requests();
    ASSERT_EQ(requests.size(), 2);
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.target(), "/api/upload_api/image");
        EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        EXPECT_EQ(request.header("WEM-SID"), "sid-1");
        EXPECT_TRUE(request.body().contains("Content-Type: application/octet-stream"));
    }
    const QByteArray& typed = requests[0].body();
    EXPECT_TRUE(typed.contains("name=\"image_type\"\r\n\r\n1\r\n"));
    EXPECT_TRUE(typed.contains("\r\n\r\nJPEG\r\n"));
    EXPECT_FALSE(requests[1].body().contains("image_type"));
    // Both within the same second more often than not; the name is "abc<seconds>.jpg" either way.
    const auto fileName = [](const QByteArray& body) {
        const qsizetype at = body.indexOf("filename=\"");
        return body.mid(at + 10, body.indexOf('"', at + 10) - at - 10);
    };
    EXPECT_TRUE(fileName(typed).startsWith("abc"));
    EXPECT_TRUE(fileName(typed).endsWith(".jpg"));
    const qint64 seconds = fileName(typed).mid(3, fileName(typed).size() - 7).toLongLong();
    EXPECT_NEAR(double(seconds), double(platform::Clock::shared().now().toSecsSinceEpoch()), 5);
}

TEST_F(WeiboNetTest, FailuresCarryTheReplysMessageOrTheNetworkText)
{
    recorder.route("GET", u"/topic_api/topic/tid/1"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"msg"_s, u"tid指定的微博不存在"_s}}, 500);
    });
    recorder.route("GET", u"/topic_api/topic/tid/2"_s, [](const HttpRequest&) {
        return HttpResponse::bytes("<html>busy</html>", "text/html", 500);
    });
    const Outcome json = call([](Block b) { return WeiboNet::netLongTopicWithTid(1, b); });
    EXPECT_FALSE(json.success);
    EXPECT_EQ(json.errorText, u"tid指定的微博不存在"_s);
    EXPECT_FALSE(json.result.isValid());
    const Outcome html = call([](Block b) { return WeiboNet::netLongTopicWithTid(2, b); });
    EXPECT_FALSE(html.success);
    EXPECT_EQ(html.errorText, u""_s);

    recorder.close();
    const Outcome refused = call([](Block b) { return WeiboNet::netLongTopicWithTid(3, b); });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errorText, u"网络错误"_s);
}

TEST(WeiboNetErrorMessageTest, TextsOfTheUrlLoadingCodes)
{
    struct Case {
        std::optional<platform::Error> error;
        QString text;
    } const cases[] = {
        {std::nullopt, u""_s},
        {platform::Error::make(u"other"_s, URLErrors::TimedOut, u"x"_s), u""_s},
        {URLErrors::make(URLErrors::Cancelled), u""_s},
        {URLErrors::make(303), u"服务器返回未知信息"_s},
        {URLErrors::make(URLErrors::BadURL), u"请求发生错误"_s},
        {URLErrors::make(URLErrors::TimedOut), u"连接超时"_s},
        {URLErrors::make(URLErrors::CannotConnectToHost), u"网络错误"_s},
        {URLErrors::make(URLErrors::ServerCertificateUntrusted), u"网络错误"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error->code : 0);
        EXPECT_EQ(weiboNetErrorMessage(c.error), c.text);
    }
}

TEST_F(WeiboNetTest, NothingIsSentWithoutAManager)
{
    CurWeiboInfo::instance().clearAllCache();
    bool called = false;
    EXPECT_FALSE(WeiboNet::netTopicListWithIdMax(0, 20, true, [&](auto&&...) { called = true; }));
    EXPECT_FALSE(WeiboNet::netUploadImageWithImageData("x", false, [&](auto&&...) { called = true; }, u"0"_s));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(called);
    EXPECT_EQ(recorder.totalRequestCount(), 0);
    EXPECT_FALSE(CurWeiboInfo::instance().arrTheme) << "the search list goes at logout";
    EXPECT_TRUE(CurWeiboInfo::instance().dicAllFriendCircle) << "the timelines stay, empty";

    CurWeiboInfo::instance().createAllCache();
    EXPECT_TRUE(call([](Block b) { return WeiboNet::netQunList(b); }).success) << "a new login has a new manager";
}

TEST_F(WeiboNetTest, ACancelledRequestAndALogoutCallNoBlock)
{
    auto release = std::make_shared<std::optional<loopback_http::HttpResponder>>();
    recorder.route("GET", u"/group_api/my_group"_s, [release](const HttpRequest&, loopback_http::HttpResponder responder) {
        *release = std::move(responder);
    });
    bool called = false;
    const auto cancelled = WeiboNet::netQunList([&](auto&&...) { called = true; });
    ASSERT_TRUE(cancelled);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.requestCount(u"/group_api/my_group"_s) == 1; }));
    cancelled->cancel();
    const auto dropped = WeiboNet::netQunList([&](auto&&...) { called = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.requestCount(u"/group_api/my_group"_s) == 2; }));
    CurWeiboInfo::instance().clearAllCache();
    recorder.queue()->sync([release] {
        if (*release)
            (*release)->respond(HttpResponse::json(QJsonObject{}));
    });
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
}

TEST_F(WeiboNetTest, AFailureLineMasksTheSecrets)
{
    recorder.route("GET", u"/topic_api/topic/tid/1"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"msg"_s, u"no"_s}}, 500);
    });
    testsupport::LogRecorder log;
    EXPECT_FALSE(call([](Block b) { return WeiboNet::netLongTopicWithTid(1, b); }).success);
    const QString lines = log.messages().join(u'\n');
    EXPECT_TRUE(lines.contains(u"/topic_api/topic/tid/1"_s)) << lines.toStdString();
    EXPECT_FALSE(lines.contains(u"local-weibo-secret"_s));
    EXPECT_FALSE(lines.contains(u"local-weibo-key"_s));
    EXPECT_FALSE(lines.contains(u"sid-1"_s));
}

// A TLS server whose authority the client was not told to trust, named without a scheme.
class WeiboNetTlsTest : public WeiboNetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(authority.isValid());
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = authority.serverConfiguration();
        secure = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        ASSERT_TRUE(secure->listen());
        WeiboNetTest::SetUp();
    }
    QString microblogHost() const override { return u"127.0.0.1:%1"_s.arg(secure->port()); }

    const loopback_http::TestCertificateAuthority authority = loopback_http::TestCertificateAuthority::create();
    std::unique_ptr<loopback_http::LoopbackHttpServer> secure;
};

TEST_F(WeiboNetTlsTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    EXPECT_EQ(CurWeiboInfo::baseURL().scheme(), u"https"_s) << "a host without a scheme is reached over TLS";
    const Outcome outcome = call([](Block b) { return WeiboNet::netQunList(b); });
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.errorText, u"网络错误"_s);
    EXPECT_EQ(secure->totalRequestCount(), 0);
}
