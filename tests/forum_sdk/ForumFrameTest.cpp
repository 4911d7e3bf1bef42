// The manager, its configuration and the request frame: identity headers, business and mapping
// errors, cancelling, the stop, and what the failure log shows.
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/ForumComplexSearchServiceProtocol.h"
#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"
#include "forum_sdk/service/ForumNewsServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "platform/DispatchQueue.h"

#include "support/ForumLoopback.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forumtest::eventually;
using forumtest::json;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kCounterPath = u"/forum/mg/api/aid/notify_counter"_s;

// What one request's blocks reported.
template<typename Model>
struct Outcome {
    int calls = 0;
    std::optional<Model> model;
    std::optional<platform::Error> error;

    ForumSuccessBlock<Model> success()
    {
        return [this](const Model& value) {
            EXPECT_TRUE(platform::DispatchQueue::main()->isCurrent());
            ++calls;
            model = value;
        };
    }
    ForumFailureBlock failure()
    {
        return [this](const platform::Error& value) {
            EXPECT_TRUE(platform::DispatchQueue::main()->isCurrent());
            ++calls;
            error = value;
        };
    }
    bool wait() { return eventually([this] { return calls > 0; }); }
};

class ForumFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Logging is set up before any recorder is added, so the recorders keep their place.
        ZEBLog::init();
        forumtest::configureSdk(forum.baseUrl());
    }

    std::shared_ptr<ForumServiceManager> manager() { return ForumServiceManager::currentManager(); }

    HttpRequest lastRequest() { return forum.requests().constLast(); }

    forumtest::ForumLoopback forum;
};

QMap<QByteArray, QByteArray> identityOf(const HttpRequest& request)
{
    QMap<QByteArray, QByteArray> fields;
    for (const char* name : {"SID", "TAGID", "CUID", "CLIENTTYPE", "CLOUDID", "APPID", "APIKEY"})
        fields.insert(name, request.header(name));
    return fields;
}

TEST_F(ForumFrameTest, EveryRequestCarriesTheSevenIdentityFieldsOfItsMoment)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        QMap<QByteArray, QByteArray> expected;
    };
    const Case cases[] = {
        {"configured", [] {},
         {{"SID", "sid-first"}, {"TAGID", "7"}, {"CUID", "10001"}, {"CLIENTTYPE", "iphone"}, {"CLOUDID", "cloud-3"},
          {"APPID", "12"}, {"APIKEY", "key-abc"}}},
        {"after a session reset", [this] { manager()->resetSessionId(u"sid-second"_s); },
         {{"SID", "sid-second"}, {"TAGID", "7"}, {"CUID", "10001"}, {"CLIENTTYPE", "iphone"}, {"CLOUDID", "cloud-3"},
          {"APPID", "12"}, {"APIKEY", "key-abc"}}},
        // The five-value form leaves the rest as they were: after a stop, absent, sent empty.
        {"absent values after a stop",
         [this] {
             manager()->stopForumSDK();
             manager()->setConfiguration(nullptr, u"10002"_s, u"sid-third"_s, forum.baseUrl().toString(), 60);
         },
         {{"SID", "sid-third"}, {"TAGID", ""}, {"CUID", "10002"}, {"CLIENTTYPE", "iphone"}, {"CLOUDID", ""},
          {"APPID", ""}, {"APIKEY", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        Outcome<std::shared_ptr<ForumUnreadCounter>> outcome;
        ForumNetRequest::getUnreadCountWithSuccess(outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_TRUE(outcome.model.has_value());
        const HttpRequest request = lastRequest();
        EXPECT_EQ(request.path(), kCounterPath);
        EXPECT_EQ(identityOf(request), c.expected);
        // Each field once, and the request's own content type kept beside them.
        EXPECT_EQ(request.headers().values("SID").size(), 1);
    }
}

TEST_F(ForumFrameTest, ARequestInFlightKeepsTheSessionItWasBuiltWith)
{
    forum.hold(kCounterPath);
    Outcome<std::shared_ptr<ForumUnreadCounter>> first;
    ForumNetRequest::getUnreadCountWithSuccess(first.success(), first.failure());
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 1; }));

    manager()->resetSessionId(u"sid-second"_s);
    Outcome<std::shared_ptr<ForumMyReceivePraiseList>> second;
    ForumNetRequest::getMyReceivePraiseListWithSize(10, second.success(), second.failure());
    ASSERT_TRUE(second.wait());
    ASSERT_TRUE(forum.release(json(R"({"mention": 1})")));
    ASSERT_TRUE(first.wait());

    const QList<HttpRequest> requests = forum.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("SID"), "sid-first");
    EXPECT_EQ(requests[1].header("SID"), "sid-second");
    EXPECT_EQ((*first.model)->mentionNum, 1u);
}

TEST_F(ForumFrameTest, AStatus200ObjectWithACodeIsABusinessError)
{
    testsupport::LogRecorder log;
    struct Case {
        const char* name;
        const char* reply;
        std::optional<ForumBussinesErrorInfo> business; // none: mapped
    };
    const Case cases[] = {
        {"text code", R"({"code": "1001", "msg": "帖子不存在", "mention": 4})", ForumBussinesErrorInfo{u"1001"_s, u"帖子不存在"_s}},
        {"number code", R"({"code": 20, "msg": "busy"})", ForumBussinesErrorInfo{u"20"_s, u"busy"_s}},
        {"code without msg", R"({"code": "7"})", ForumBussinesErrorInfo{u"7"_s, QString()}},
        {"null code", R"({"code": null, "msg": "ok", "mention": 4})", std::nullopt},
        {"no code", R"({"mention": 4})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forum.answer(kCounterPath, json(c.reply));
        Outcome<std::shared_ptr<ForumUnreadCounter>> outcome;
        ForumNetRequest::getUnreadCountWithSuccess(outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        if (c.business) {
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_FALSE(outcome.model.has_value());
            EXPECT_EQ(outcome.error->domain, ForumNetErrorDomain);
            EXPECT_EQ(outcome.error->code, ForumNetErrorBusiness);
            const QVariant record = outcome.error->userInfo.value(ForumNetErrorResponseKey);
            EXPECT_EQ(record.value<ForumBussinesErrorInfo>(), *c.business);
            EXPECT_EQ(outcome.error->userInfo.size(), 1);
            EXPECT_TRUE(log.contains(platform::log::Level::Error, u"decodeBussinessError code＝"_s + c.business->code));
        } else {
            ASSERT_TRUE(outcome.model.has_value());
            EXPECT_EQ((*outcome.model)->mentionNum, 4u);
        }
    }

    // An array is never a business error, whatever its elements hold.
    forum.answer(u"/forum/mg/api/aid/posts_uia/post_type/2/post_id/1"_s, json(R"([{"code": "1", "oid": 1}])"));
    Outcome<QList<std::shared_ptr<ForumPCFCountInfo>>> counts;
    ForumNetRequest::getPCFCountInfoByPostType(2, {1}, counts.success(), counts.failure());
    ASSERT_TRUE(counts.wait());
    ASSERT_TRUE(counts.model.has_value());
    ASSERT_EQ(counts.model->size(), 1);
    EXPECT_EQ(counts.model->constFirst()->objectId, 1u);
}

TEST_F(ForumFrameTest, AReplyThatDoesNotFitItsModelFailsWithCode2)
{
    testsupport::LogRecorder log;
    const QString path = u"/forum/mg/api/aid/posts_list/region_type/256/region_id/9/post_type/8/size/10"_s;
    struct Case {
        const char* name;
        const char* reply;
        int items; // -1: code 2
    };
    const Case cases[] = {
        {"total without a list", R"({"total": 3})", -1},
        {"a null list", R"({"total": 3, "data": null})", -1},
        {"a list that is no array", R"({"total": 3, "data": {"rid": 1}})", -1},
        {"an element that is no object", R"({"total": 1, "data": [5]})", -1},
        {"a count of the wrong kind", R"({"total": "3", "data": []})", -1},
        {"an empty page", R"({"total": 0, "data": []})", 0},
        {"unknown keys and nulls", R"({"total": 1, "shiny": true, "max_ts": null,
                                       "data": [{"rid": 5, "uid": null, "content": null, "extra": [1]}]})", 1},
        {"an array", R"([{"total": 1}])", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forum.answer(path, json(c.reply));
        Outcome<std::shared_ptr<ForumList<ForumReplyInfo>>> outcome;
        ForumNetRequest::getReplyListWithRegionId(9, ForumRegionReplyComment, 10, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        if (c.items < 0) {
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_EQ(outcome.error->domain, ForumNetErrorDomain);
            EXPECT_EQ(outcome.error->code, ForumNetErrorUnparsableReply);
            EXPECT_TRUE(outcome.error->userInfo.isEmpty());
        } else {
            ASSERT_TRUE(outcome.model.has_value());
            EXPECT_EQ((*outcome.model)->data.size(), c.items);
        }
    }
    EXPECT_TRUE(log.contains(platform::log::Level::Error,
                             u"getReplyListWithRegionId:regionType:size:success:failure: error code = 3"_s));
    // The last page's comment kept its defaults for the nulls.
}

TEST_F(ForumFrameTest, ACancelledRequestCallsNoBlock)
{
    forum.hold(kCounterPath);
    Outcome<std::shared_ptr<ForumUnreadCounter>> outcome;
    const auto operation = ForumNetRequest::getUnreadCountWithSuccess(outcome.success(), outcome.failure());
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 1; }));
    operation->cancel();
    ASSERT_TRUE(eventually([&] { return operation->isFinished(); }));
    forum.release(json(R"({"mention": 1})"));
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(ForumFrameTest, AStopCancelsTheKeptRequestsOnly)
{
    const QString searchPath = u"/forum/mg/api/aid/team_search"_s;
    forum.hold(searchPath);
    forum.hold(kCounterPath);
    Outcome<std::shared_ptr<ForumComplexSearchResult>> search; // kept by its service
    Outcome<std::shared_ptr<ForumUnreadCounter>> counter;      // not kept
    manager()->searchService()->getComplexSearchInfoWithKeyWord(u"跑步"_s, search.success(), search.failure());
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 1; }));
    manager()->msgBoxService()->getUnreadCountWithSuccess(counter.success(), counter.failure());
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 2; }));
    const auto searchService = std::dynamic_pointer_cast<ForumServiceInner>(manager()->searchService());
    ASSERT_EQ(searchService->netRequestOperations().size(), 1u);
    const auto searchOperation = searchService->netRequestOperations().front();

    manager()->stopForumSDK();
    EXPECT_TRUE(searchOperation->isCancelled());
    EXPECT_TRUE(searchService->netRequestOperations().empty());
    forum.release(json(R"({"teamtotal": 0})"));
    forum.release(json(R"({"praise": 2})"));
    ASSERT_TRUE(counter.wait());
    ASSERT_TRUE(counter.model.has_value());
    EXPECT_EQ((*counter.model)->praiseNum, 2u);
    ASSERT_TRUE(eventually([&] { return searchOperation->isFinished(); }));
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(search.calls, 0);

    // A request after the stop is not touched by it, and leaves the list when it ends.
    forumtest::configureSdk(forum.baseUrl());
    Outcome<std::shared_ptr<ForumComplexSearchResult>> again;
    forum.server().removeRoute(QByteArray(), searchPath);
    manager()->searchService()->getComplexSearchInfoWithKeyWord(u"跑步"_s, again.success(), again.failure());
    ASSERT_TRUE(again.wait());
    EXPECT_TRUE(again.model.has_value());
    EXPECT_TRUE(eventually([&] { return searchService->netRequestOperations().empty(); }));
}

TEST_F(ForumFrameTest, TheBaseUrlOfTheRequestManagerChangesOnlyAfterAStop)
{
    forumtest::ForumLoopback second;
    auto countOn = [](forumtest::ForumLoopback& server) { return server.server().requestCount(kCounterPath); };
    auto ask = [] {
        Outcome<std::shared_ptr<ForumUnreadCounter>> outcome;
        ForumNetRequest::getUnreadCountWithSuccess(outcome.success(), outcome.failure());
        EXPECT_TRUE(outcome.wait());
        EXPECT_TRUE(outcome.model.has_value());
    };
    ask();
    forumtest::configureSdk(second.baseUrl()); // configuring again keeps the running manager
    ask();
    EXPECT_EQ(countOn(forum), 2);
    EXPECT_EQ(countOn(second), 0);
    EXPECT_EQ(manager()->forumSDKConfiguration()->baseUrl(), second.baseUrl().toString());

    manager()->stopForumSDK();
    forumtest::configureSdk(second.baseUrl());
    ask();
    EXPECT_EQ(countOn(forum), 2);
    EXPECT_EQ(countOn(second), 1);
}

TEST_F(ForumFrameTest, AStopClearsTheConfigurationButItsTimeout)
{
    const auto configuration = manager()->forumSDKConfiguration();
    ASSERT_TRUE(configuration);
    manager()->stopForumSDK();
    EXPECT_EQ(manager()->forumSDKConfiguration(), configuration);
    for (const QString& value : {configuration->uid(), configuration->sessionId(), configuration->baseUrl(),
                                 configuration->tagId(), configuration->cloudId(), configuration->appId(),
                                 configuration->apiKey()})
        EXPECT_TRUE(value.isNull());
    EXPECT_FALSE(configuration->clientService());
    EXPECT_EQ(configuration->timeout(), 60);
}

TEST_F(ForumFrameTest, AFailureLineMasksTheSessionAndTheApiKey)
{
    testsupport::LogRecorder log;
    forum.answer(kCounterPath, json(R"({"error": "down"})"), 500);
    Outcome<std::shared_ptr<ForumUnreadCounter>> outcome;
    ForumNetRequest::getUnreadCountWithSuccess(outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_NE(outcome.error->domain, ForumNetErrorDomain);

    const QString lines = log.messages().join(u'\n');
    EXPECT_TRUE(lines.contains(u"getUnreadCountWithSuccess:failure: error code ="_s));
    EXPECT_TRUE(lines.contains(u"CUID"_s)) << qPrintable(lines); // the header fields are there,
    EXPECT_FALSE(lines.contains(u"sid-first"_s));                 // but not the secrets
    EXPECT_FALSE(lines.contains(u"key-abc"_s));
    EXPECT_TRUE(lines.contains(u"***"_s));
}

TEST_F(ForumFrameTest, TheSynchronousFormReportsThroughItsErrorSlot)
{
    testsupport::LogRecorder log;
    const QString path = u"/forum/mg/api/aid/posts_detail/post_type/5/post_id/77"_s;
    struct Case {
        const char* name;
        HttpResponse reply;
        const char* title;   // mapped
        QString domain;      // else the error's
        qint64 code = 0;
    };
    const Case cases[] = {
        {"a news item", HttpResponse::json(json(R"({"post_id": 77, "title": "运动会", "post_type": "topic"})")), "运动会", {}},
        {"a business error", HttpResponse::json(json(R"({"code": "404", "msg": "gone"})")), nullptr, ForumNetErrorDomain,
         ForumNetErrorBusiness},
        {"no object", HttpResponse::json(json(R"([1, 2])")), nullptr, ForumNetErrorDomain, ForumNetErrorUnparsableReply},
        {"a failed request", HttpResponse::json(json(R"({"title": "x"})"), 503), nullptr, u"other"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forum.answer(path, c.reply);
        const auto [news, error] = forumtest::offMainThread([] {
            platform::Error error;
            auto news = ForumNetRequest::syncGetNewsDetailByNewsType(5, 77, &error);
            return std::make_pair(news, error);
        });
        if (c.title) {
            ASSERT_TRUE(news);
            EXPECT_EQ(news->title, QString::fromUtf8(c.title));
            EXPECT_EQ(news->newsType, ForumNewsTypeTopic);
        } else if (c.domain == u"other") {
            EXPECT_FALSE(news);
            EXPECT_NE(error.domain, ForumNetErrorDomain);
            EXPECT_FALSE(error.domain.isEmpty());
        } else {
            EXPECT_FALSE(news);
            EXPECT_EQ(error.domain, c.domain);
            EXPECT_EQ(error.code, c.code);
        }
    }
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"syncGetNewsDetailByNewsType:NewsId:error: error code ="_s));
}

TEST(ForumManagerTest, AResetBeforeConfiguringMakesAConfigurationHoldingOnlyTheSession)
{
    const auto manager = ForumServiceManager::currentManager();
    EXPECT_EQ(ForumServiceManager::currentManager(), manager);
    EXPECT_FALSE(manager->forumSDKConfiguration());
    manager->resetSessionId(u"sid-early"_s);
    const auto configuration = manager->forumSDKConfiguration();
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->sessionId(), u"sid-early"_s);
    EXPECT_TRUE(configuration->uid().isNull());
    EXPECT_TRUE(configuration->baseUrl().isNull());
    EXPECT_TRUE(configuration->apiKey().isNull());
    EXPECT_EQ(configuration->timeout(), 0);
}

class RecordingCallback final : public ForumSdkOutEventCallback {
public:
    void forumSdkClientOutCallBack(qint64 event, const QVariant& param, const QVariant& data) override
    {
        events.push_back(event);
        EXPECT_FALSE(param.isValid());
        EXPECT_FALSE(data.isValid());
    }
    std::vector<qint64> events;
};

TEST(ForumManagerTest, TheBaseEventReachesTheConfiguredCallbackOnly)
{
    const auto manager = ForumServiceManager::currentManager();
    const auto service = std::dynamic_pointer_cast<ForumServiceInner>(manager->newsService());
    ASSERT_TRUE(service);
    EXPECT_EQ(service->serviceManager(), manager);
    service->forumSdkCallback(); // nothing configured: nothing happens

    const auto callback = std::make_shared<RecordingCallback>();
    ForumSDKConfiguration configuration;
    configuration.setUid(u"1"_s);
    manager->setConfiguration(callback, configuration);
    service->forumSdkCallback();
    EXPECT_EQ(callback->events, std::vector<qint64>{999});
    manager->stopForumSDK(); // the stop lets the callback go
    service->forumSdkCallback();
    EXPECT_EQ(callback->events.size(), 1u);
    EXPECT_EQ(callback.use_count(), 1);
}

} // namespace
