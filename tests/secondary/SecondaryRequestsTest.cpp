// The market's requests as a recording TLS server receives them (path, query, cookie, body),
// the errors of the two blocking reads, the upload streamed from its file, the failure texts
// of the writes, a cancellation, and a server whose certificate is not trusted.
#include "secondary/net/SecondaryCache.h"
#include "secondary/net/SecondaryNetRequestManager.h"

#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "user/core/CurUserInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr auto kSid = "sid-4f2a";

struct RequestOutcome {
    bool done = false;
    QString errorText;
    bool success = false;
    QVariant result;
};

class SecondaryRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(authority.isValid());
        TrustedCertificates::addCACertificates({authority.caCertificate()});
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = authority.serverConfiguration();
        recorder = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        ASSERT_TRUE(recorder->listen());
        answer(HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        CurUserInfo::instance().setStrSid(QString::fromLatin1(kSid));
        manager = std::make_unique<SecondaryNetRequestManager>(host());
    }
    void TearDown() override { CurUserInfo::instance().setStrSid(QString()); }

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

    template<typename Start>
    RequestOutcome call(Start start)
    {
        auto outcome = std::make_shared<RequestOutcome>();
        const auto operation = start([outcome](const SecondaryNetRequestManager::OperationPtr&, const QString& errorText,
                                               bool success, const QVariant& result) {
            EXPECT_FALSE(outcome->done) << "a block runs once";
            *outcome = {true, errorText, success, result};
        });
        EXPECT_TRUE(operation);
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome->done; }));
        return *outcome;
    }

    static QVariantMap listParam()
    {
        return {{u"unitid"_s, 1001}, {u"pagesize"_s, 10}, {u"uptime"_s, 1765000000.125}, {u"downtime"_s, 0},
                {u"longitude"_s, 0}, {u"latitude"_s, 0}, {u"scope"_s, 0}, {u"uid"_s, 0}, {u"status"_s, 0}};
    }

    const loopback_http::TestCertificateAuthority authority = loopback_http::TestCertificateAuthority::create();
    std::unique_ptr<loopback_http::LoopbackHttpServer> recorder;
    std::unique_ptr<SecondaryNetRequestManager> manager;
};

using Block = SecondaryNetRequestManager::OperationBlock;
using ErrorOut = std::optional<platform::Error>;

} // namespace

TEST(SecondaryHostTest, TheRestBaseGetsHttpsOnlyWithoutASchemeAndPhotosAlwaysUseHttps)
{
    struct Case {
        const char* host;
        const char* base;
        const char* photo;
    } const cases[] = {
        {"market.h.edu", "https://market.h.edu", "https://market.h.edu/photo/get/?sid=s&imgid=9"},
        {"http://market.h.edu", "http://market.h.edu", "https://http://market.h.edu/photo/get/?sid=s&imgid=9"},
        {"https://market.h.edu", "https://market.h.edu", "https://https://market.h.edu/photo/get/?sid=s&imgid=9"},
    };
    for (const Case& c : cases) {
        const SecondaryNetRequestManager manager{QString::fromLatin1(c.host)};
        EXPECT_EQ(manager.hostUrlString(), QString::fromLatin1(c.base)) << c.host;
        EXPECT_EQ(manager.getDealPhotoWithParam({{u"sid"_s, u"s"_s}, {u"imgid"_s, u"9"_s}}), QString::fromLatin1(c.photo))
            << c.host;
    }
}

TEST_F(SecondaryRequestsTest, TheTwoReadsSendTheirQueryAndTheSessionCookie)
{
    std::optional<QVariantMap> list;
    testsupport::StandInBackendTest::inBackground([&] { list = manager->getDealListWithParam(listParam(), nullptr); });
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->value(u"data"_s).toList().isEmpty());
    HttpRequest seen = lastRequest();
    EXPECT_EQ(seen.method(), "GET");
    EXPECT_EQ(seen.path(), u"/deal/lists"_s);
    const QStringList keys{u"sid"_s,      u"unitid"_s,   u"pagesize"_s, u"uptime"_s, u"downtime"_s,
                           u"longitude"_s, u"latitude"_s, u"scope"_s,    u"uid"_s,    u"status"_s};
    for (const QString& key : keys)
        EXPECT_TRUE(seen.query().hasQueryItem(key)) << key.toStdString();
    EXPECT_EQ(seen.query().queryItemValue(u"sid"_s), QString::fromLatin1(kSid));
    EXPECT_EQ(seen.query().queryItemValue(u"uptime"_s), u"1765000000.125"_s);
    EXPECT_EQ(seen.cookieValue("KIVSID"), kSid);
    EXPECT_EQ(seen.cookieValue("PHPSESSID"), kSid);

    answer(HttpResponse::json(QJsonObject{{u"total"_s, 3}, {u"data"_s, QJsonArray{QJsonObject{{u"deal_id"_s, u"1"_s}}}}}));
    PersonalDealPtr summary;
    testsupport::StandInBackendTest::inBackground([&] {
        summary = manager->getPersonalDealWithParam({{u"pagesize"_s, 10}, {u"uptime"_s, 0}, {u"downtime"_s, 0}}, nullptr);
    });
    seen = lastRequest();
    EXPECT_EQ(seen.path(), u"/deal/personal"_s);
    EXPECT_EQ(seen.query().toString(QUrl::FullyDecoded), u"downtime=0&pagesize=10&sid=sid-4f2a&uptime=0"_s);
    EXPECT_EQ(seen.cookieValue("KIVSID"), kSid);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->iTotal, 3);
    EXPECT_EQ(summary->iDoneDeal, 0) << "no \"success\" reads 0";
    ASSERT_EQ(summary->arrDealList.size(), 1);
}

TEST_F(SecondaryRequestsTest, ASummaryWithoutTotalOrDataIsNoneWithoutAnError)
{
    const QJsonArray data{QJsonObject{{u"deal_id"_s, u"1"_s}}};
    struct Case {
        const char* name;
        QJsonObject reply;
        bool summary;
    } const cases[] = {
        {"all three", QJsonObject{{u"total"_s, 4}, {u"success"_s, 2}, {u"data"_s, data}}, true},
        {"no total", QJsonObject{{u"success"_s, 2}, {u"data"_s, data}}, false},
        {"no data", QJsonObject{{u"total"_s, 4}, {u"success"_s, 2}}, false},
        {"a null total", QJsonObject{{u"total"_s, QJsonValue::Null}, {u"data"_s, data}}, false},
    };
    for (const Case& c : cases) {
        answer(HttpResponse::json(c.reply));
        PersonalDealPtr summary;
        ErrorOut error;
        testsupport::StandInBackendTest::inBackground([&] {
            summary = manager->getPersonalDealWithParam({{u"pagesize"_s, 10}, {u"uptime"_s, 0}, {u"downtime"_s, 0}}, &error);
        });
        EXPECT_EQ(bool(summary), c.summary) << c.name;
        EXPECT_FALSE(error) << c.name;
        if (summary) {
            EXPECT_EQ(summary->iTotal, 4);
            EXPECT_EQ(summary->iDoneDeal, 2);
        }
    }
}

TEST_F(SecondaryRequestsTest, AFailedReadGivesItsCodeAndText)
{
    struct Case {
        const char* name;
        HttpResponse response;
        qint64 code;
        QString description;
    } const cases[] = {
        {"an array", HttpResponse::json(QJsonArray{1, 2}), 1, u"返回数据异常"_s},
        {"204", HttpResponse(204), 2, u"通讯返回状态码异常"_s},
        {"500", HttpResponse::json(QJsonObject{{u"msg"_s, u"down"_s}}, 500), 4, u"通讯过程发生错误"_s},
        {"a reset", HttpResponse::fault(HttpResponse::Fault::ResetConnection), 4, u"通讯过程发生错误"_s},
        {"a stall past the time-out",
         HttpResponse::json(QJsonObject{}).setDelay(std::chrono::seconds(5), HttpResponse::DelayClock::RealTime), 4,
         u"通讯过程发生错误"_s},
    };
    const double usualTimeout = manager->requestSerializer().timeoutInterval();
    for (const Case& c : cases) {
        // Only the stall waits for the time-out; a short one would also end the others' slow
        // starts on a loaded machine.
        manager->requestSerializer().setTimeoutInterval(c.response.delay() > std::chrono::milliseconds(0) ? 0.5
                                                                                                         : usualTimeout);
        answer(c.response);
        std::optional<QVariantMap> list;
        ErrorOut error;
        testsupport::StandInBackendTest::inBackground([&] { list = manager->getDealListWithParam(listParam(), &error); });
        EXPECT_FALSE(list) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, SecondaryNetRequestManager::kErrorDomain) << c.name;
        EXPECT_EQ(error->code, c.code) << c.name;
        EXPECT_EQ(error->localizedDescription(), c.description) << c.name;
        if (c.code == 1)
            EXPECT_EQ(error->localizedFailureReason(), u"不是NSDictionary类型"_s);
    }
}

TEST_F(SecondaryRequestsTest, TheWritesSendTheCallersBodyUnderTheEscapedDealIdWithoutTheCookie)
{
    const QVariantMap create{{u"uid"_s, 100001}, {u"title"_s, u"台灯"_s}, {u"price"_s, u"12.5"_s}, {u"sync"_s, 0}};
    const QVariantMap update{{u"deal_id"_s, u"a/b c"_s}, {u"title"_s, u"新"_s}, {u"status"_s, 0}};
    const QVariantMap done{{u"deal_id"_s, u"a/b c"_s}, {u"status"_s, 1}, {u"remark"_s, u""_s}};
    struct Case {
        const char* name;
        std::function<SecondaryNetRequestManager::OperationPtr(Block)> start;
        QByteArray target;
        QVariantMap body;
    } const cases[] = {
        {"create", [&](Block b) { return manager->createDealWithPostParam(create, b); }, "/deal/create?sid=sid-4f2a", create},
        {"update", [&](Block b) { return manager->updateDealWithPostParam(update, b); },
         "/deal/update/a%2Fb%20c?sid=sid-4f2a", update},
        {"done", [&](Block b) { return manager->doneDealWithPostParam(done, b); }, "/deal/done/a%2Fb%20c?sid=sid-4f2a", done},
    };
    answer(HttpResponse::json(QJsonObject{{u"deal_id"_s, u"9"_s}}));
    for (const Case& c : cases) {
        const RequestOutcome outcome = call(c.start);
        EXPECT_TRUE(outcome.success) << c.name;
        EXPECT_TRUE(outcome.errorText.isNull()) << c.name;
        const HttpRequest seen = lastRequest();
        EXPECT_EQ(seen.method(), "POST") << c.name;
        EXPECT_EQ(seen.target(), c.target) << c.name;
        EXPECT_EQ(seen.jsonBody().object().toVariantMap(), c.body) << c.name;
        EXPECT_TRUE(seen.header("Cookie").isEmpty()) << c.name;
    }

    const RequestOutcome detail = call([&](Block b) { return manager->getDealDetailWithParam(update, b); });
    EXPECT_EQ(lastRequest().target(), "/deal/item/a%2Fb%20c?sid=sid-4f2a");
    EXPECT_TRUE(lastRequest().header("Cookie").isEmpty());
    EXPECT_EQ(detail.result.toMap().value(u"deal_id"_s), u"9"_s);
}

TEST_F(SecondaryRequestsTest, AFailedWriteReportsTheRepliesMessageOrTheRequestsText)
{
    struct Case {
        const char* name;
        HttpResponse response;
        QString text;
    } const cases[] = {
        {"an object with msg", HttpResponse::json(QJsonObject{{u"msg"_s, u"已成交"_s}}, 409), u"已成交"_s},
        {"an object without msg", HttpResponse::json(QJsonObject{{u"code"_s, 1}}, 403), u""_s},
        {"an array", HttpResponse::json(QJsonArray{1}, 500), SecondaryNetRequestManager::kReplyNotDictionaryMessage},
    };
    for (const Case& c : cases) {
        answer(c.response);
        const RequestOutcome outcome =
            call([&](Block b) { return manager->doneDealWithPostParam({{u"deal_id"_s, u"1"_s}, {u"status"_s, 2}}, b); });
        EXPECT_FALSE(outcome.success) << c.name;
        EXPECT_EQ(outcome.errorText, c.text) << c.name;
        EXPECT_FALSE(outcome.result.isValid()) << c.name;
    }
    answer(HttpResponse::fault(HttpResponse::Fault::ResetConnection));
    const RequestOutcome reset = call([&](Block b) { return manager->createDealWithPostParam({}, b); });
    EXPECT_FALSE(reset.success);
    EXPECT_FALSE(reset.errorText.isEmpty()) << "the request error's own text";
}

TEST_F(SecondaryRequestsTest, ACancelledOperationCallsNoBlock)
{
    answer(HttpResponse::json(QJsonObject{}).setDelay(std::chrono::milliseconds(300), HttpResponse::DelayClock::RealTime));
    bool called = false;
    const auto operation = manager->getDealDetailWithParam(
        {{u"deal_id"_s, u"1"_s}}, [&](const auto&, const QString&, bool, const QVariant&) { called = true; });
    ASSERT_TRUE(operation);
    operation->cancel();
    EXPECT_TRUE(testsupport::waitUntil([&] { return operation->isFinished(); }));
    testsupport::spinFor(std::chrono::milliseconds(600));
    EXPECT_FALSE(called);
}

TEST_F(SecondaryRequestsTest, TheUploadStreamsItsFileAndReadsTheStatus)
{
    testsupport::TempDir folder;
    const QString path = folder.filePath(u"_Vexo_ip_x.jpg"_s);
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(5000, 'j');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    const QVariantMap param{{u"sid"_s, QString::fromLatin1(kSid)}, {u"width"_s, 280},           {u"height"_s, 373},
                            {u"filename"_s, u"a b&c.jpg"_s},         {u"filesize"_s, jpeg.size()}, {u"imgPath"_s, path}};
    struct Case {
        const char* name;
        HttpResponse response;
        std::int64_t code;
        QString extension;
    } const cases[] = {
        {"200", HttpResponse::json(QJsonObject{{u"imgid"_s, 77}}), 200, u"{\"imgid\":77}"_s},
        {"413", HttpResponse::json(QJsonObject{{u"msg"_s, u"too large"_s}}, 413), 100, u"{\"msg\":\"too large\"}"_s},
        {"a reset", HttpResponse::fault(HttpResponse::Fault::ResetConnection), 100, u"a b&c.jpg"_s},
    };
    for (const Case& c : cases) {
        answer(c.response);
        std::shared_ptr<RequestResult> result;
        testsupport::StandInBackendTest::inBackground([&] { result = manager->uploadDealPhotoWithParam(param); });
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->dwRetCode(), c.code) << c.name;
        EXPECT_EQ(result->extendObject().toString(), c.extension) << c.name;
        const HttpRequest seen = lastRequest();
        EXPECT_EQ(seen.path(), u"/photo/upload/"_s) << c.name;
        EXPECT_EQ(seen.query().queryItemValue(u"filename"_s, QUrl::FullyDecoded), u"a b&c.jpg"_s) << c.name;
        EXPECT_EQ(seen.query().queryItemValue(u"w"_s), u"280"_s);
        EXPECT_EQ(seen.query().queryItemValue(u"h"_s), u"373"_s);
        EXPECT_EQ(seen.query().queryItemValue(u"filesize"_s), QString::number(jpeg.size()));
        EXPECT_EQ(seen.body(), jpeg) << c.name;
        EXPECT_EQ(seen.header("Content-Length"), QByteArray::number(jpeg.size())) << c.name;
        EXPECT_TRUE(seen.header("Content-Type").isEmpty()) << c.name;
    }
}

TEST_F(SecondaryRequestsTest, NeitherTheSidNorTheCookieReachesALogLine)
{
    testsupport::LogRecorder log;
    answer(HttpResponse::json(QJsonObject{{u"msg"_s, u"no"_s}}, 500));
    testsupport::StandInBackendTest::inBackground([&] { (void)manager->getDealListWithParam(listParam(), nullptr); });
    (void)call([&](Block b) { return manager->createDealWithPostParam({{u"title"_s, u"x"_s}}, b); });
    testsupport::TempDir folder;
    const QString path = folder.filePath(u"p.jpg"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8");
    file.close();
    testsupport::StandInBackendTest::inBackground([&] {
        (void)manager->uploadDealPhotoWithParam(
            {{u"sid"_s, QString::fromLatin1(kSid)}, {u"filename"_s, u"p.jpg"_s}, {u"filesize"_s, 2}, {u"imgPath"_s, path}});
    });
    EXPECT_TRUE(log.contains(u"uploadPic:500"_s));
    EXPECT_FALSE(log.messages().join(u'\n').contains(QString::fromLatin1(kSid)));
}

TEST_F(SecondaryRequestsTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    const auto stranger = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = stranger.serverConfiguration();
    loopback_http::LoopbackHttpServer untrusted(options);
    ASSERT_TRUE(untrusted.listen());
    SecondaryNetRequestManager refused(u"127.0.0.1:%1"_s.arg(untrusted.port()));
    ErrorOut error;
    testsupport::StandInBackendTest::inBackground([&] { (void)refused.getDealListWithParam(listParam(), &error); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SecondaryNetRequestManager::kErrorTransport);
    EXPECT_EQ(untrusted.totalRequestCount(), 0);
}

TEST(SecondaryCacheTest, TheManagerLivesFromCreateToDelete)
{
    SecondaryCache& cache = SecondaryCache::shareInstance();
    EXPECT_FALSE(cache.netManager());
    cache.createNetRequestmanager();
    const auto first = cache.netManager();
    ASSERT_TRUE(first);
    cache.createNetRequestmanager();
    EXPECT_EQ(cache.netManager(), first) << "an existing manager stays";
    cache.deleteNetRequestmanager();
    EXPECT_FALSE(cache.netManager());
}
