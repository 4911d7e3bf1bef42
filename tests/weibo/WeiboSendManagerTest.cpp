// Sending microblogs against a recording server and the user's social database: the shortened
// text, the pictures uploaded in order, the placeholder replaced by its own send's result, the
// failure entry with its draft, and the counts a forward or comment raises.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/db/WeiboDao.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboDraftManager.h"
#include "weibo/service/WeiboSendManager.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "WeiboTestConfig.h"

#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "WeiboStoreServerTest.h"

#include "testsupport/Wait.h"

#include <QJsonObject>

#include <map>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

namespace {

using TopicList = QList<YbQXEntpWeiboV2TopicPtr>;

constexpr quint64 kSender = 100001;

QJsonObject postedTopic(quint64 tid, const QString& content = u"posted"_s)
{
    return {{u"tid"_s, qint64(tid)},
            {u"content"_s, content},
            {u"type"_s, u"first"_s},
            {u"from_string"_s, u"来自 网页"_s},
            {u"user"_s, QJsonObject{{u"uid"_s, qint64(kSender)}, {u"nickname"_s, u"张磊"_s}}}};
}

YbQXEntpWeiboV2TopicPtr cachedTopic(quint64 tid)
{
    auto topic = YbQXEntpWeiboV2Topic::initWithDictionary(postedTopic(tid).toVariantMap());
    topic->replys = 10;
    topic->forwards = 20;
    return topic;
}

PickAssetPtr picture(Qt::GlobalColor color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    auto asset = std::make_shared<PickAsset>();
    asset->url = PickAsset::kNoAssetURL;
    asset->thumbImg = UIImage(image.scaled(10, 10));
    asset->fullScreenImg = UIImage(image);
    return asset;
}

QString decoded(const QJsonValue& value)
{
    return QUrl::fromPercentEncoding(value.toString().toUtf8());
}

struct Sent {
    bool reported = false;
    bool success = false;
    QString message;
};

class WeiboSendManagerTest : public WeiboStoreServerTest {
protected:
    WeiboSendManagerTest() : WeiboStoreServerTest(kSender) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        recorder.route("POST", u"/upload_api/image"_s, [this](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"image_id"_s, u"img%1"_s.arg(++uploads)}});
        });
        recorder.route("POST", u"/topic_api/topic"_s,
                       [](const HttpRequest&) { return HttpResponse::json(postedTopic(500)); });
    }
    void TearDown() override
    {
        WeiboDraftManager::shareInstance().waitForStoreWrites();
        WeiboDraftManager::shareInstance().clearAllWeiboDraft();
        WeiboStoreServerTest::TearDown();
    }

    std::shared_ptr<Sent> send(qint64 state, const QString& content, const QList<PickAssetPtr>& images = {},
                               bool bothSend = false, const YbQXEntpWeiboV2TopicPtr& root = nullptr,
                               const YbQXEntpWeiboV2ReplyPtr& reply = nullptr, const DraftObjectPtr& draft = nullptr)
    {
        auto sent = std::make_shared<Sent>();
        auto manager = WeiboSendManager::create();
        manager->setSendResult([sent](bool success, const QString& message) {
            EXPECT_FALSE(sent->reported) << "reported once";
            *sent = {true, success, message};
        });
        manager->sendWeiboWithEditorState(state, {}, content, images, bothSend, root, reply, draft);
        lastManager = manager;
        return sent;
    }

    QList<HttpRequest> requestsTo(const QString& path) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder.requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    TopicList& timeline(const QString& key) { return (*CurWeiboInfo::instance().dicAllFriendCircle)[key]; }

    // Settles when both timelines head with something other than a placeholder.
    bool waitUntilSettled()
    {
        return testsupport::waitUntil([this] {
            return !WeiboSourceInterface::isSendingPlaceholder(timeline(CurWeiboInfo::kPlaza).value(0))
                   && !WeiboSourceInterface::isSendingPlaceholder(timeline(CurWeiboInfo::kAttention).value(0));
        });
    }

    QList<DraftObjectPtr> storedDrafts()
    {
        WeiboDraftManager::shareInstance().waitForStoreWrites();
        return WeiboDao::getAllDraftWithUid(kSender).value_or(QList<DraftObjectPtr>());
    }

    std::atomic<int> uploads = 0;
    std::weak_ptr<WeiboSendManager> lastManager;
};

} // namespace

TEST_F(WeiboSendManagerTest, ALongTextShowsShortenedAndIsPostedWhole)
{
    struct Case {
        qsizetype length;
        QString shown;
    } const cases[] = {
        {140, QString(140, u'字')},
        {141, QString(140, u'字') + u"......"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        recorder.clearRequestLog();
        const QString text(c.length, u'字');
        const auto sent = send(WeiboSendManager::NewWeibo, text);
        EXPECT_TRUE(sent->reported && sent->success) << "a new microblog reports success at once";
        const auto placeholder = timeline(CurWeiboInfo::kPlaza).first();
        EXPECT_EQ(placeholder->from_string, WeiboSendManager::kSendingText);
        EXPECT_EQ(placeholder->content, c.shown);
        EXPECT_TRUE(placeholder->document);
        EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first(), placeholder);
        ASSERT_TRUE(waitUntilSettled());
        const QList<HttpRequest> posts = requestsTo(u"/topic_api/topic"_s);
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(decoded(posts.first().jsonBody()[u"content"_s]), text);
        EXPECT_FALSE(posts.first().jsonBody().object().contains(u"extra_id"_s)) << "no pictures, no ids";
        EXPECT_EQ(timeline(CurWeiboInfo::kPlaza).first()->tid, 500u);
        EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first()->tid, 500u);
    }
    EXPECT_TRUE(testsupport::waitUntil([this] { return lastManager.expired(); })) << "released after its last request";
}

TEST_F(WeiboSendManagerTest, PicturesAreUploadedInOrderAndPostedWithTheirIds)
{
    send(WeiboSendManager::NewWeibo, u"two"_s, {picture(Qt::red), picture(Qt::blue)});
    EXPECT_EQ(timeline(CurWeiboInfo::kPlaza).first()->localImages->size(), 2) << "the thumbnails show meanwhile";
    ASSERT_TRUE(waitUntilSettled());
    const QList<HttpRequest> uploaded = requestsTo(u"/upload_api/image"_s);
    ASSERT_EQ(uploaded.size(), 2);
    EXPECT_TRUE(uploaded.first().body().contains("name=\"image_type\"\r\n\r\n0\r\n"));
    const QJsonObject posted = requestsTo(u"/topic_api/topic"_s).value(0).jsonBody().object();
    EXPECT_EQ(posted[u"extra_id"_s].toString(), u"img1,img2,"_s);
    EXPECT_EQ(posted[u"category"_s].toString(), u"image"_s);
    EXPECT_TRUE(storedDrafts().isEmpty());
}

TEST_F(WeiboSendManagerTest, AnUploadFailureOrAReplyWithoutAnIdLeavesAFailureEntryAndADraft)
{
    struct Case {
        const char* name;
        HttpResponse secondUpload;
    } const cases[] = {
        {"a refused upload", HttpResponse::json(QJsonObject{{u"msg"_s, u"too big"_s}}, 400)},
        {"an answer without an id", HttpResponse::json(QJsonObject{})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeiboDao::deleteAllDraftWithUid(kSender);
        recorder.clearRequestLog();
        auto count = std::make_shared<std::atomic<int>>(0);
        recorder.route("POST", u"/upload_api/image"_s, [count, answer = c.secondUpload](const HttpRequest&) {
            return ++*count == 1 ? HttpResponse::json(QJsonObject{{u"image_id"_s, u"img1"_s}}) : answer;
        });
        send(WeiboSendManager::NewWeibo, u"with pictures"_s, {picture(Qt::red), picture(Qt::blue)});
        ASSERT_TRUE(waitUntilSettled());
        const auto failed = timeline(CurWeiboInfo::kPlaza).first();
        EXPECT_EQ(failed->from_string, WeiboSendManager::kFailedText);
        EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first(), failed);
        EXPECT_FALSE(failed->document);
        EXPECT_TRUE(requestsTo(u"/topic_api/topic"_s).isEmpty()) << "nothing is posted";
        const QList<DraftObjectPtr> drafts = storedDrafts();
        ASSERT_EQ(drafts.size(), 1);
        EXPECT_EQ(drafts.first()->content, u"with pictures"_s);
        EXPECT_EQ(drafts.first()->time, QString::number(failed->post_time));
        EXPECT_EQ(JSONValueExt(drafts.first()->pic).toList().size(), 2) << "the draft keeps both pictures";
        timeline(CurWeiboInfo::kPlaza).clear();
        timeline(CurWeiboInfo::kAttention).clear();
    }
}

TEST_F(WeiboSendManagerTest, AFailureFromADraftLeavesOneDraft)
{
    recorder.route("POST", u"/topic_api/topic"_s,
                   [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"no"_s}}, 500); });
    WeiboDraftManager::shareInstance().addWeiboDraft(u"old text"_s, {}, {}, u"1700000000"_s, 0);
    ASSERT_EQ(storedDrafts().size(), 1);
    const auto draft = storedDrafts().first();
    send(WeiboSendManager::NewWeibo, u"edited text"_s, {}, false, nullptr, nullptr, draft);
    ASSERT_TRUE(waitUntilSettled());
    const QList<DraftObjectPtr> drafts = storedDrafts();
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts.first()->content, u"edited text"_s);
    EXPECT_NE(drafts.first()->time, u"1700000000"_s);
}

TEST_F(WeiboSendManagerTest, EachSendReplacesItsOwnPlaceholder)
{
    // Both posts are held, then answered in the order they were sent, each with its own text.
    std::map<QString, HttpResponder> held; // by content; on the recorder's queue
    std::atomic<int> posted = 0;
    recorder.route("POST", u"/topic_api/topic"_s, [&](const HttpRequest& request, HttpResponder responder) {
        held.emplace(decoded(request.jsonBody()[u"content"_s]), std::move(responder));
        ++posted;
    });
    send(WeiboSendManager::NewWeibo, u"first"_s);
    send(WeiboSendManager::NewWeibo, u"second"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return posted == 2; }));
    const TopicList shown = timeline(CurWeiboInfo::kPlaza);
    ASSERT_EQ(shown.size(), 2);
    ASSERT_LE(shown.at(0)->post_time - shown.at(1)->post_time, 1u) << "sent within a second or so";
    recorder.queue()->sync([&] {
        held.at(u"first"_s).respond(HttpResponse::json(postedTopic(1, u"first"_s)));
        held.at(u"second"_s).respond(HttpResponse::json(postedTopic(2, u"second"_s)));
    });
    ASSERT_TRUE(waitUntilSettled());
    ASSERT_TRUE(testsupport::waitUntil([this] { return timeline(CurWeiboInfo::kPlaza).value(1)->tid != 0; }));
    for (const QString& key : {CurWeiboInfo::kPlaza, CurWeiboInfo::kAttention}) {
        EXPECT_EQ(timeline(key).at(0)->content, u"second"_s) << key.toStdString();
        EXPECT_EQ(timeline(key).at(1)->content, u"first"_s) << key.toStdString();
    }
}

TEST_F(WeiboSendManagerTest, AResultWhosePlaceholderWasRefreshedAwayHeadsTheTimelines)
{
    std::optional<HttpResponder> held; // on the recorder's queue
    std::atomic<bool> arrived = false;
    recorder.route("POST", u"/topic_api/topic"_s, [&](const HttpRequest&, HttpResponder responder) {
        held = std::move(responder);
        arrived = true;
    });
    auto& homes = *CurWeiboInfo::instance().arrAllPeopleHome;
    homes.append(PeopleHomeTopicList{kSender, {cachedTopic(3)}});
    send(WeiboSendManager::NewWeibo, u"text"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return arrived.load(); }));
    timeline(CurWeiboInfo::kPlaza) = {cachedTopic(3)};
    timeline(CurWeiboInfo::kAttention) = {};
    recorder.queue()->sync([&] { held->respond(HttpResponse::json(postedTopic(9))); });
    ASSERT_TRUE(testsupport::waitUntil([this] { return timeline(CurWeiboInfo::kPlaza).size() == 2; }));
    EXPECT_EQ(timeline(CurWeiboInfo::kPlaza).first()->tid, 9u);
    EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first()->tid, 9u);
    EXPECT_EQ(homes.first().topics.first()->tid, 9u) << "the sender's own list gets a copy";
    EXPECT_NE(homes.first().topics.first(), timeline(CurWeiboInfo::kPlaza).first());
}

TEST_F(WeiboSendManagerTest, AnUnknownStateSendsNothing)
{
    const auto sent = send(4, u"text"_s);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(sent->reported);
    EXPECT_EQ(recorder.totalRequestCount(), 0);
    EXPECT_TRUE(timeline(CurWeiboInfo::kPlaza).isEmpty());
}

TEST_F(WeiboSendManagerTest, ForwardsAndCommentsRaiseTheCountsOfEveryCopy)
{
    recorder.route("POST", u"/topic_api/repost"_s,
                   [](const HttpRequest&) { return HttpResponse::json(postedTopic(60, u"forward"_s)); });
    recorder.route("POST", u"/reply_api/reply/tid/7"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"rid"_s, 71}, {u"content"_s, u"comment"_s}, {u"to_tid"_s, 7}});
    });
    recorder.route("POST", u"/reply_api/comment/tid/7/rid/71"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"rid"_s, 72}, {u"content"_s, u"answer"_s}, {u"to_tid"_s, 7}});
    });
    struct Case {
        const char* name;
        qint64 state;
        bool bothSend;
        qint64 forwards, replys;           // of the list copies
        qint64 detailForwards, detailReplys; // of the detail page of the topic
        qsizetype detailComments;
    } const cases[] = {
        {"forward", WeiboSendManager::Forward, false, 21, 10, 20, 10, 0},
        {"forward, both-send", WeiboSendManager::Forward, true, 21, 11, 20, 11, 0},
        {"comment", WeiboSendManager::Comment, false, 20, 11, 20, 11, 1},
        {"comment, both-send", WeiboSendManager::Comment, true, 21, 11, 21, 11, 1},
        {"reply to a comment", WeiboSendManager::Reply, true, 21, 11, 20, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& info = CurWeiboInfo::instance();
        const auto inPlaza = cachedTopic(7);
        const auto inAttention = cachedTopic(7);
        timeline(CurWeiboInfo::kPlaza) = {inPlaza};
        timeline(CurWeiboInfo::kAttention) = {inAttention};
        info.arrAllTopicDetail->clear();
        WeiboSourceInterface::setWeiboDetail(cachedTopic(7));
        WeiboSourceInterface::setWeiboDetail(cachedTopic(8)); // another topic's page on top
        const auto own = info.arrAllTopicDetail->at(0);
        const auto other = info.arrAllTopicDetail->at(1);
        const auto comment = YbQXEntpWeiboV2Reply::initWithDictionary(QVariantMap{{u"rid"_s, 71}, {u"to_tid"_s, 7}});

        const auto sent = send(c.state, u"text"_s, {}, c.bothSend, cachedTopic(7), comment);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent->reported; }));
        EXPECT_TRUE(sent->success);
        for (const auto& topic : {inPlaza, inAttention}) {
            EXPECT_EQ(topic->forwards, c.forwards);
            EXPECT_EQ(topic->replys, c.replys);
        }
        EXPECT_EQ(own->topicDetail->forwards, c.detailForwards);
        EXPECT_EQ(own->topicDetail->replys, c.detailReplys);
        EXPECT_EQ(own->arrWeiboReply.size(), c.detailComments);
        EXPECT_TRUE(other->arrWeiboReply.isEmpty()) << "another topic's page stays";
        EXPECT_EQ(other->topicDetail->replys, 10);
    }
}
