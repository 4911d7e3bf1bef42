// The item requests as a recording server receives them (verb, path, query, body, header), the
// records their replies map into, the error texts of their failures, and the requests that are
// not sent (no manager) or whose block is not called (a cancel).
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BackpackRequestOperationManager.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/StringExt.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempSandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

class BackpackNetRequestTest : public ::testing::Test {
protected:
    // The recorder signs its user in and the requests count the flowers: both go with the case.
    void TearDown() override
    {
        BackpackCache::instance().setFlowerLeftNum(-1);
        CurUserInfo::instance().setQwUid(0);
    }

    QJsonObject bodyOf(const HttpRequest& request) const
    {
        return request.body().isEmpty() ? QJsonObject() : request.jsonBody().object();
    }

    // Sends through `send`, waits for its block, and answers what it was told.
    template <typename Result, typename Send>
    std::shared_ptr<BlockOutcome<Result>> run(Send send)
    {
        auto outcome = std::make_shared<BlockOutcome<Result>>();
        EXPECT_TRUE(send(recordInto(outcome)));
        EXPECT_TRUE(waitForCall(outcome));
        return outcome;
    }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
};

using Send = std::function<BackpackNetRequest::OperationPtr()>;
const auto ignored = [](const auto&, const QString&, bool, const auto&) {};

TEST_F(BackpackNetRequestTest, EachRequestSendsItsVerbPathQueryAndBodyWithTheSession)
{
    const QString sessionQuery = u"sid=%1&cuid=3000042"_s.arg(URLEncodedString(BackpackRequestRecorder::kSid));
    struct Case {
        const char* name;
        Send send;
        QByteArray method;
        QString path;
        QMap<QString, QString> query;
        QJsonObject body;
    } const cases[] = {
        {"item types", [] { return BackpackNetRequest::netReqItemTypeList(1765000000000001ull, ignored); }, "GET",
         u"/itemc/itemtypelist"_s, {{u"updateTime"_s, u"1765000000000001"_s}}, {}},
        {"item count", [] { return BackpackNetRequest::netReqGetItemCountByType(30001, ignored); }, "GET",
         u"/itemc/getitembytype"_s, {{u"type"_s, u"30001"_s}}, {}},
        {"my items", [] { return BackpackNetRequest::netReqMyItemList(1, 20, 20, ignored); }, "GET", u"/itemc/myitemlist"_s,
         {{u"type"_s, u"1"_s}, {u"start"_s, u"20"_s}, {u"count"_s, u"20"_s}}, {}},
        {"received gifts", [] { return BackpackNetRequest::netReqMyGiftBoxList(40, 20, ignored); }, "GET",
         u"/itemc/recvlist"_s, {{u"start"_s, u"40"_s}, {u"count"_s, u"20"_s}}, {}},
        {"use by item", [] { return BackpackNetRequest::netReqUseItem(77, 30001, 2, ignored); }, "POST", u"/itemc/useitem"_s,
         {}, QJsonObject{{u"itemid"_s, 77}, {u"amount"_s, 2}}},
        {"use by type", [] { return BackpackNetRequest::netReqUseItem(0, 30001, 1, ignored); }, "POST", u"/itemc/useitem"_s,
         {}, QJsonObject{{u"itemtype"_s, 30001}, {u"amount"_s, 1}}},
        {"use with neither", [] { return BackpackNetRequest::netReqUseItem(0, 0, 3, ignored); }, "POST", u"/itemc/useitem"_s,
         {}, QJsonObject{{u"amount"_s, 3}}},
        {"give with text and voice",
         [] { return BackpackNetRequest::netReqGiveItem(88, 200002, 2, u"生日快乐"_s, QByteArray("#!AMR\n\x01", 7), ignored); },
         "POST", u"/itemc/give"_s, {},
         QJsonObject{{u"tuid"_s, 200002}, {u"itemid"_s, 88}, {u"amount"_s, 2}, {u"message"_s, u"生日快乐"_s},
                     {u"voicedata"_s, QString::fromLatin1(QByteArray("#!AMR\n\x01", 7).toBase64())}}},
        {"give without text or voice", [] { return BackpackNetRequest::netReqGiveItem(88, 200002, 1, QString(), QByteArray(), ignored); },
         "POST", u"/itemc/give"_s, {}, QJsonObject{{u"tuid"_s, 200002}, {u"itemid"_s, 88}, {u"amount"_s, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.server.clearRequestLog();
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.server.requests().isEmpty(); }));
        const HttpRequest request = recorder.lastRequest();
        EXPECT_EQ(request.method(), c.method);
        EXPECT_EQ(request.path(), c.path);
        EXPECT_EQ(request.header("CLOUDID"), QByteArray("7"));
        if (c.method == "POST")
            EXPECT_TRUE(request.target().endsWith(u"?%1"_s.arg(sessionQuery).toUtf8())) << request.target().constData();
        QMap<QString, QString> query = c.query;
        query.insert(u"sid"_s, BackpackRequestRecorder::kSid);
        query.insert(u"cuid"_s, u"3000042"_s);
        QMap<QString, QString> sent;
        for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
            sent.insert(key, value);
        EXPECT_EQ(sent, query);
        EXPECT_EQ(bodyOf(request), c.body);
    }
}

TEST_F(BackpackNetRequestTest, RepliesMapIntoTheirRecordsInOrder)
{
    recorder.answer(QJsonObject{
        {u"data"_s, QJsonArray{QJsonObject{{u"itemid"_s, QJsonValue(qint64(9007199254740993))}, {u"itemtype"_s, 20000},
                                           {u"del_time"_s, QJsonValue(qint64(1766000000000000))}, {u"pack_num"_s, 5},
                                           {u"typecount"_s, 2}, {u"whitelisted"_s, true}, {u"source_type"_s, 2},
                                           {u"source_id"_s, 200002}},
                               u"not an object"_s, QJsonObject{{u"itemid"_s, 2}, {u"itemtype"_s, QJsonValue::Null}}}},
        {u"servertime"_s, QJsonValue(qint64(1765900000000000))}});
    const auto page = run<BackpackNetRequest::MyItemPage>(
        [](auto block) { return BackpackNetRequest::netReqMyItemList(1, 0, 20, block); });
    ASSERT_TRUE(page->success);
    EXPECT_EQ(page->result.servertime, 1765900000000000ull);
    ASSERT_EQ(page->result.data.size(), 2) << "the element that is no object is left out";
    const MyItemList& flower = page->result.data.first();
    EXPECT_EQ(flower.itemid, 9007199254740993) << "ids above 2^53 stay exact";
    EXPECT_EQ(flower.itemtype, 20000);
    EXPECT_EQ(flower.del_time, 1766000000000000ull);
    EXPECT_EQ(flower.pack_num, 5);
    EXPECT_EQ(flower.typecount, 2);
    EXPECT_TRUE(flower.isWhiteListed);
    EXPECT_EQ(flower.sourceType, MyItemList::kSourceUser);
    EXPECT_EQ(flower.sourceId, 200002u);
    EXPECT_EQ(page->result.data.at(1).itemtype, 0) << "a null reads as 0";

    recorder.answer(QJsonObject{
        {u"data"_s, QJsonArray{QJsonObject{{u"fuid"_s, 200002}, {u"itemtype"_s, 30001}, {u"count"_s, 3},
                                           {u"updatetime"_s, QJsonValue(qint64(1765000000000000))},
                                           {u"servertime"_s, QJsonValue(qint64(1765900000000000))},
                                           {u"message"_s, u"谢谢"_s}, {u"voiceurl"_s, u"https://items/v?f=a.amr"_s}},
                               QJsonObject{{u"fuid"_s, 200003}, {u"itemtype"_s, 20000}, {u"count"_s, 1}}}}});
    const auto gifts = run<QList<BpGiveItem>>([](auto block) { return BackpackNetRequest::netReqMyGiftBoxList(0, 20, block); });
    ASSERT_EQ(gifts->result.size(), 2);
    const BpGiveItem& voiced = gifts->result.first();
    EXPECT_EQ(voiced.tuid, 200002u);
    EXPECT_EQ(voiced.amount, 3);
    EXPECT_EQ(voiced.message, u"谢谢"_s);
    EXPECT_EQ(voiced.voicefilename, md5String16(u"https://items/v?f=a.amr"_s));
    EXPECT_EQ(voiced.voicefilename.size(), 16);
    EXPECT_TRUE(gifts->result.at(1).voiceurl.isEmpty());
    EXPECT_TRUE(gifts->result.at(1).voicefilename.isEmpty()) << "no link, no file name";

    recorder.answer(QJsonObject{
        {u"servertime"_s, 17},
        {u"itemids"_s, QJsonArray{QJsonObject{{u"itemid"_s, 1}, {u"amount"_s, 4}, {u"itemtype"_s, 30001}, {u"del_time"_s, 9}},
                                  QJsonObject{{u"itemid"_s, 2}, {u"amount"_s, 1}, {u"itemtype"_s, 30001}}}},
        {u"getitems"_s, QJsonArray{QJsonObject{{u"itemtype"_s, 10001}, {u"count"_s, 2}}}}});
    const auto use = run<BpUseItem>([](auto block) { return BackpackNetRequest::netReqUseItem(1, 0, 1, block); });
    EXPECT_EQ(use->result.servertime, 17u);
    ASSERT_EQ(use->result.itemids.size(), 2);
    EXPECT_EQ(use->result.itemids.first().amount, 4);
    EXPECT_EQ(use->result.itemids.first().del_time, 9u);
    EXPECT_EQ(use->result.itemids.at(1).itemid, 2);
    ASSERT_EQ(use->result.getItems.size(), 1);
    EXPECT_EQ(use->result.getItems.first().itemtype, 10001);
    EXPECT_EQ(use->result.getItems.first().amount, 2);

    for (const QJsonObject& reply : {QJsonObject{}, QJsonObject{{u"data"_s, QJsonValue::Null}}}) {
        recorder.answer(reply);
        const auto types = run<QList<BpItemTypeList>>([](auto block) { return BackpackNetRequest::netReqItemTypeList(0, block); });
        EXPECT_TRUE(types->success);
        EXPECT_TRUE(types->result.isEmpty()) << "a missing or null list is empty";
    }

    recorder.answer(QJsonObject{{u"url"_s, u"https://items/v"_s}, {u"itemid_num"_s, 4}, {u"servertime"_s, 3}});
    const auto give = run<QVariantMap>([](auto block) { return BackpackNetRequest::netReqGiveItem(1, 2, 1, u"x"_s, {}, block); });
    EXPECT_EQ(give->result.value(u"url"_s).toString(), u"https://items/v"_s) << "the give reply as it came";
    EXPECT_EQ(give->result.value(u"itemid_num"_s).toLongLong(), 4);
}

TEST_F(BackpackNetRequestTest, TheFlowerCountFollowsOnlyTheFlowerTypesCount)
{
    BackpackCache::instance().setFlowerLeftNum(-1);
    struct Case {
        std::int64_t type;
        QJsonValue sum;
        std::int64_t flowersAfter;
    } const cases[] = {{20000, 12, 12}, {30001, 40, 12}, {20000, u"7"_s, 7}};
    for (const Case& c : cases) {
        recorder.answer(QJsonObject{{u"item_sum"_s, c.sum}});
        auto seenInBlock = std::make_shared<std::int64_t>(0);
        auto outcome = std::make_shared<BlockOutcome<QVariant>>();
        auto record = recordInto(outcome);
        ASSERT_TRUE(BackpackNetRequest::netReqGetItemCountByType(c.type, [=](const auto& op, const QString& e, bool ok, const QVariant& r) {
            *seenInBlock = BackpackCache::instance().flowerLeftNum();
            record(op, e, ok, r);
        }));
        ASSERT_TRUE(waitForCall(outcome));
        EXPECT_EQ(outcome->result, c.sum.toVariant()) << c.type;
        EXPECT_EQ(*seenInBlock, c.flowersAfter) << c.type << ": set before the block runs";
    }
}

TEST_F(BackpackNetRequestTest, FailuresGiveTheirErrorTexts)
{
    struct Case {
        const char* name;
        HttpResponse response;
        QString error;
    } const cases[] = {
        {"401", HttpResponse::json(QJsonObject{{u"msg"_s, u"请重新登录"_s}}, 401), QString()},
        {"a refusal", HttpResponse::json(QJsonObject{{u"msg"_s, u"数量不足"_s}}, 409), u"数量不足"_s},
        {"an array reply", HttpResponse::json(QJsonArray{1, 2}, 500), BackpackNetRequest::kReplyNotDictionaryText},
        {"an object without msg", HttpResponse::json(QJsonObject{{u"code"_s, 1}}, 403), QString()},
    };
    for (const Case& c : cases) {
        recorder.answer(c.response);
        const auto outcome = run<BpUseItem>([](auto block) { return BackpackNetRequest::netReqUseItem(1, 0, 1, block); });
        EXPECT_FALSE(outcome->success) << c.name;
        EXPECT_EQ(outcome->error, c.error) << c.name;
        EXPECT_EQ(outcome->calls, 1) << c.name;
    }

    BackpackCache::instance().netRequestmanager()->requestSerializer().setTimeoutInterval(0.5);
    recorder.answer(HttpResponse::json(QJsonObject{}).setDelay(std::chrono::seconds(5), HttpResponse::DelayClock::RealTime));
    const auto late = run<QVariant>([](auto block) { return BackpackNetRequest::netReqGetItemCountByType(1, block); });
    EXPECT_FALSE(late->success);
    EXPECT_FALSE(late->error.isEmpty()) << "a time-out gives the request error's own text";
}

TEST_F(BackpackNetRequestTest, ACancelledRequestCallsNoBlock)
{
    recorder.answer(HttpResponse::json(QJsonObject{{u"item_sum"_s, 1}}).setDelay(std::chrono::milliseconds(300),
                                                                                 HttpResponse::DelayClock::RealTime));
    auto outcome = std::make_shared<BlockOutcome<QVariant>>();
    const auto operation = BackpackNetRequest::netReqGetItemCountByType(20000, recordInto(outcome));
    ASSERT_TRUE(operation);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.server.requests().isEmpty(); }));
    operation->cancel();
    testsupport::spinFor(std::chrono::milliseconds(600));
    EXPECT_EQ(outcome->calls, 0);
}

TEST_F(BackpackNetRequestTest, WithoutAManagerNothingIsSentAndNoBlockCalled)
{
    BackpackCache::instance().deleteNetRequestmanager();
    auto count = std::make_shared<BlockOutcome<QVariant>>();
    auto give = std::make_shared<BlockOutcome<QVariantMap>>();
    EXPECT_FALSE(BackpackNetRequest::netReqGetItemCountByType(20000, recordInto(count)));
    EXPECT_FALSE(BackpackNetRequest::netReqGiveItem(1, 2, 1, u"x"_s, {}, recordInto(give)));
    std::optional<QList<BpItemTypeList>> types;
    testsupport::StandInBackendTest::inBackground([&] { types = BackpackNetRequest::netReqItemTypeListBySync(0); });
    ASSERT_TRUE(types.has_value());
    EXPECT_TRUE(types->isEmpty());
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(count->calls + give->calls, 0);
    EXPECT_TRUE(recorder.server.requests().isEmpty());
}

TEST_F(BackpackNetRequestTest, OnlyHttpAndHttpsVoiceLinksAreFetched)
{
    recorder.server.route("GET", u"/voice"_s, [](const HttpRequest&) { return HttpResponse::bytes("#!AMR\n", "audio/amr"); });
    const auto fetched = run<QByteArray>([this](auto block) {
        return BackpackNetRequest::netReqDownloadAudioFileWithURL(recorder.server.url(u"/voice?f=a.amr"_s).toString(), block);
    });
    EXPECT_TRUE(fetched->success);
    EXPECT_EQ(fetched->result, QByteArray("#!AMR\n"));

    for (const QString& link : {u"file:///etc/passwd"_s, u"ftp://items/v.amr"_s, u"v.amr"_s}) {
        auto outcome = std::make_shared<BlockOutcome<QByteArray>>();
        EXPECT_FALSE(BackpackNetRequest::netReqDownloadAudioFileWithURL(link, recordInto(outcome))) << link.toStdString();
        ASSERT_TRUE(waitForCall(outcome));
        EXPECT_FALSE(outcome->success);
    }
    EXPECT_EQ(recorder.server.requests().size(), 1);
}

} // namespace
