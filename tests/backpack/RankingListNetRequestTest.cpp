// The ranking records and their decoders, the flower-ranking requests as a recording server
// receives them, their error texts, the request manager's life from login to logout and its
// configuration, and the secret-love notice.
#include "BackpackRequestRecorder.h"

#include "backpack/core/RankListCache.h"
#include "backpack/core/RankingListInterface.h"
#include "backpack/core/RankingListMainParamsBean.h"
#include "backpack/core/RankingListNetManager.h"

#include "foundation/category/StringExt.h"
#include "foundation/event/NotificationObservers.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "testsupport/TempSandbox.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using Rows = QList<RankingListRankBean>;

// The interface object as the registry would hold it, with a fixed avatar address.
class TestRankingListInterface : public RankingListInterface {
public:
    QString rankingListURLOfUserID(std::uint64_t uid, int) override { return QString::number(uid); }
};

RankingListRankBean row(std::uint64_t uid, std::uint64_t rank, std::uint64_t total, const QString& name = QString())
{
    RankingListRankBean bean;
    bean.uid = uid;
    bean.rank = rank;
    bean.total = total;
    bean.name = name;
    return bean;
}

QVariant parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

TEST(RankingListRecordsTest, AParameterRecordStartsAtTheFirstTwentyRanksOfThisWeekForEverybody)
{
    const RankingListMainParamsBean fresh;
    EXPECT_EQ(fresh.count, 20);
    EXPECT_EQ(fresh.rankMin, 1);
    EXPECT_EQ(fresh, (RankingListMainParamsBean{0, 0, 0, 20, 1, 0}));
    const RankingListMainParamsBean filtered{1, 305, 2, 20, 21, 0};
    RankingListMainParamsBean copy = filtered;
    EXPECT_EQ(copy, filtered);
    copy.rankMin = 41;
    EXPECT_EQ(filtered.rankMin, 21) << "a copy is a screen's own";
}

TEST(RankingListRecordsTest, TheFlowerDecoderReadsTypedRowsInOrderAndRefusesOtherKinds)
{
    struct Case {
        const char* json;
        std::optional<Rows> rows;
    } const cases[] = {
        {R"({"data":[]})", Rows()},
        {R"({"msg":"ok"})", Rows()},
        {R"({"data":null})", Rows()},
        {R"({"data":[{"uid":9007199254740993,"rank":1,"total":40,"nickname":"小芳"},{"uid":200003,"rank":2,"total":39,"nickname":""}]})",
         Rows{row(9007199254740993ull, 1, 40, u"小芳"_s), row(200003, 2, 39, u""_s)}},
        {R"({"data":[{"nickname":"无名"}]})", Rows{row(0, 0, 0, u"无名"_s)}},
        {R"({"data":[{"uid":5,"rank":null,"total":3}]})", Rows{row(5, 0, 3)}},
        {R"({"data":[{"uid":"5","rank":1,"total":3}]})", std::nullopt},
        {R"({"data":[{"uid":5,"rank":1,"total":[3]}]})", std::nullopt},
        {R"({"data":[{"uid":5,"rank":1,"total":3}, 7]})", std::nullopt},
        {R"({"data":{"uid":5}})", std::nullopt},
        {R"([{"uid":5}])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto rows = RankingListRequestResultBean::decodeGetFlowerRankingList(parsed(c.json));
        ASSERT_EQ(rows.has_value(), c.rows.has_value());
        if (!rows)
            continue;
        EXPECT_EQ(*rows, *c.rows);
        for (qsizetype i = 0; i < rows->size(); ++i)
            EXPECT_EQ(rows->at(i).name.isNull(), c.rows->at(i).name.isNull()) << "row " << i << ": no nickname is no name";
    }
    const auto missingName = RankingListRequestResultBean::decodeGetFlowerRankingList(parsed(R"({"data":[{"uid":5}]})"));
    ASSERT_TRUE(missingName && missingName->size() == 1);
    EXPECT_TRUE(missingName->first().name.isNull());
    EXPECT_TRUE(missingName->first().imageUrl.isEmpty());
}

TEST(RankingListRecordsTest, TheSecretLoveDecoderSkipsRowsItCannotRead)
{
    const Rows rows = RankingListRequestResultBean::decodeGetSecretLoveRankingList(
        parsed(R"({"data":[{"uid":7,"rank":1,"total":12,"nickname":"x"},"x",{"uid":"8","rank":2,"total":9},{"uid":9,"rank":3}]})"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first(), row(7, 1, 12, u""_s)) << "the secret-love ranking carries no names";
    EXPECT_EQ(rows.at(1), row(9, 3, 0, u""_s));
    EXPECT_TRUE(RankingListRequestResultBean::decodeGetSecretLoveRankingList(parsed(R"({"data":7})")).isEmpty());
    EXPECT_TRUE(RankingListRequestResultBean::decodeGetSecretLoveRankingList(parsed(R"([1])")).isEmpty());
}

TEST(RankingListRecordsTest, TheSecretLoveNoticeCarriesTheUidAndIsNotPostedForZero)
{
    NotificationObservers observers;
    QList<quint64> announced;
    observers.addObserverExt(RankingListInterface::kSecretLoveAddedNotification, [&](const platform::Notification& note) {
        announced.append(std::any_cast<QVariant>(note.object).toULongLong());
    });
    RankingListInterface::postSecrectLoveNotificationWithUid(0);
    RankingListInterface::postSecrectLoveNotificationWithUid(42);
    EXPECT_EQ(announced, QList<quint64>{42});
}

// A recording loopback server as the ranking service, with RankListCache's manager on it
// (cloud id "7") and the recorder's user and session.
class RankingListNetRequestTest : public ::testing::Test {
protected:
    RankingListNetRequestTest()
    {
        auto manager = std::make_shared<RankingListNetManager>(recorder.server.baseUrl());
        manager->requestSerializer().setValueForHTTPHeaderField(u"7"_s, u"CLOUDID"_s);
        RankListCache::shareInstance().setNetManager(manager);
    }
    ~RankingListNetRequestTest() override { RankListCache::shareInstance().deleteNetRequestmanager(); }

    std::shared_ptr<BlockOutcome<Rows>> rank(std::int64_t gender = 0)
    {
        auto outcome = std::make_shared<BlockOutcome<Rows>>();
        EXPECT_TRUE(ranking.getNetReqEntpWbRankWithRankType(RankingListInterface::kRankTypeSecretLove, 305, gender, 20, 21, 0,
                                                            1, recordInto(outcome)));
        EXPECT_TRUE(waitForCall(outcome));
        return outcome;
    }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    TestRankingListInterface ranking;
};

TEST_F(RankingListNetRequestTest, TheRankingPagePostsItsSixParametersWithTheSessionButNotTheRankType)
{
    recorder.answer(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"uid"_s, 200002}, {u"rank"_s, 21}, {u"total"_s, 8},
                                                                   {u"nickname"_s, u"小明"_s}}}}});
    const auto outcome = rank(2);
    const HttpRequest request = recorder.lastRequest();
    EXPECT_EQ(request.method(), QByteArray("POST"));
    EXPECT_EQ(request.path(), u"/flowerc/userflowersrank"_s);
    EXPECT_EQ(request.target(), u"/flowerc/userflowersrank?sid=%1&cuid=3000042"_s
                                    .arg(URLEncodedString(BackpackRequestRecorder::kSid))
                                    .toUtf8());
    EXPECT_EQ(request.header("CLOUDID"), QByteArray("7"));
    EXPECT_EQ(request.jsonBody().object(), (QJsonObject{{u"history"_s, 1}, {u"deptid"_s, 305}, {u"gender"_s, 2},
                                                        {u"count"_s, 20}, {u"rank_min"_s, 21}, {u"rank_max"_s, 0}}));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->success);
    EXPECT_TRUE(outcome->error.isEmpty());
    EXPECT_EQ(outcome->result, Rows{row(200002, 21, 8, u"小明"_s)});
}

TEST_F(RankingListNetRequestTest, TheEntranceIsAGetWithTheSessionAnsweredAsItCame)
{
    const QJsonObject reply{{u"data"_s, QJsonArray{QJsonArray{1, 2, 3, 4}, QJsonArray{5, 6, 7, 8}}}, {u"extra"_s, true}};
    recorder.answer(reply);
    auto outcome = std::make_shared<BlockOutcome<QVariant>>();
    ASSERT_TRUE(RankingListNetRequest::netRequestPhotoEntranceFlowerWithOperationBlock(recordInto(outcome)));
    ASSERT_TRUE(waitForCall(outcome));
    const HttpRequest request = recorder.lastRequest();
    EXPECT_EQ(request.method(), QByteArray("GET"));
    EXPECT_EQ(request.path(), u"/flowerc/rankad"_s);
    EXPECT_EQ(request.query().queryItemValue(u"sid"_s, QUrl::FullyDecoded), BackpackRequestRecorder::kSid);
    EXPECT_EQ(request.query().queryItemValue(u"cuid"_s), u"3000042"_s);
    EXPECT_TRUE(outcome->success);
    EXPECT_EQ(outcome->result, reply.toVariantMap());
}

TEST_F(RankingListNetRequestTest, FailuresAndUnreadableRepliesGiveTheirErrorTexts)
{
    struct Case {
        const char* name;
        HttpResponse response;
        QString error;
    } const cases[] = {
        {"a refusal", HttpResponse::json(QJsonObject{{u"msg"_s, u"x"_s}}, 500), u"x"_s},
        {"a list refused", HttpResponse::json(QJsonArray{1, 2}, 500), BackpackNetRequest::kReplyNotDictionaryText},
        {"a text uid", HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"uid"_s, u"5"_s}}}}}),
         RankingListNetRequest::kMalformedReplyText},
        {"a list answered", HttpResponse::json(QJsonArray{1, 2}), RankingListNetRequest::kMalformedReplyText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.answer(c.response);
        const auto outcome = rank();
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->error, c.error);
        EXPECT_TRUE(outcome->result.isEmpty());
    }

    RankListCache::shareInstance().netManager()->requestSerializer().setTimeoutInterval(0.5);
    recorder.answer(HttpResponse::json(QJsonObject{}).setDelay(std::chrono::seconds(5), HttpResponse::DelayClock::RealTime));
    const auto late = rank();
    EXPECT_FALSE(late->success);
    EXPECT_FALSE(late->error.isEmpty()) << "a time-out gives the request error's own text";
}

TEST_F(RankingListNetRequestTest, BeforeLoginNothingIsSentAndNoBlockIsCalled)
{
    ranking.handleNotifyDidLogout();
    auto page = std::make_shared<BlockOutcome<Rows>>();
    auto entrance = std::make_shared<BlockOutcome<QVariant>>();
    EXPECT_FALSE(ranking.getNetReqEntpWbRankWithRankType(0, 0, 0, 20, 1, 0, 0, recordInto(page)));
    EXPECT_FALSE(RankingListNetRequest::netRequestPhotoEntranceFlowerWithOperationBlock(recordInto(entrance)));
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(page->calls + entrance->calls, 0);
    EXPECT_TRUE(recorder.server.requests().isEmpty());
}

// Points the process's configuration (read once per process) at the built one with the item
// service's host replaced and the product's cloud id removed.
bool useItemsHost(const QString& folder, const QString& host)
{
    auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR) + u"/SysConfig.plist"_s);
    if (!root)
        return false;
    QVariantMap config = root.value().toMap();
    const QString node = config.value(u"selectNode"_s).toString();
    QVariantMap nodeConfig = config.value(node).toMap();
    nodeConfig.insert(u"ITEMS_API_URL"_s, QVariantMap{{u"main_url"_s, host}});
    QVariantMap product = nodeConfig.value(u"PRODUCT_CONFIG"_s).toMap();
    product.remove(u"cloud_id"_s);
    nodeConfig.insert(u"PRODUCT_CONFIG"_s, product);
    config.insert(node, nodeConfig);
    const QString file = QDir(folder).filePath(ZqBaseFileConfigManager::kFileName);
    if (!platform::PropertyList::writeFile(file, config, platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(file);
    return true;
}

TEST(RankingListManagerTest, LoginMakesOneManagerOnTheConfiguredHostWithoutACloudIdHeaderWhenNoneIsSet)
{
    testsupport::TempSandbox sandbox;
    loopback_http::LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setFallback([](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}); });
    ASSERT_TRUE(useItemsHost(sandbox.root(), server.baseUrl().toString()));
    CurUserInfo::instance().setQwUid(BackpackRequestRecorder::kMe);
    TestRankingListInterface ranking;
    ranking.handleNotifyDidLogin();
    const auto manager = RankListCache::shareInstance().netManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->baseURL(), server.baseUrl()) << "a host with http:// is used unchanged";
    ranking.handleNotifyDidLogin();
    EXPECT_EQ(RankListCache::shareInstance().netManager(), manager) << "a second login keeps the manager";

    auto outcome = std::make_shared<BlockOutcome<Rows>>();
    ASSERT_TRUE(ranking.getNetReqEntpWbRankWithRankType(0, 0, 0, 20, 1, 0, 0, recordInto(outcome)));
    ASSERT_TRUE(waitForCall(outcome));
    EXPECT_TRUE(outcome->success);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().header("CLOUDID").isNull());

    ranking.handleNotifyDidLogout();
    EXPECT_FALSE(RankListCache::shareInstance().netManager());
}

TEST(RankingListManagerTest, AHostWithoutASchemeIsReachedOverHttps)
{
    testsupport::TempSandbox sandbox;
    ASSERT_TRUE(useItemsHost(sandbox.root(), u"items.campus.example:8443/api/"_s));
    EXPECT_EQ(RankingListNetManager::hostUrlString(), QUrl(u"https://items.campus.example:8443/api/"_s));
}

} // namespace
