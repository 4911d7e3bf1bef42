// The microblog's models read from reply dictionaries: the reading rules (32-bit, unsigned,
// texts), root topics, long articles, pictures, the list builders and their cursors, copies.
#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WeiboModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    static void TearDownTestSuite() { platform::Bundle::setMainResourcePath({}); }
};

// A reply as the request layer hands it on: JSON read into variants (ids stay 64-bit).
QVariantMap json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object().toVariantMap();
}

YbQXEntpWeiboV2TopicPtr topicOf(const char* text)
{
    return YbQXEntpWeiboV2Topic::initWithDictionary(json(text));
}

QStringList elementTexts(const std::shared_ptr<STDocument>& document)
{
    QStringList texts;
    for (const STElementPtr& element : document->childElements())
        texts << element->text();
    return texts;
}

} // namespace

TEST_F(WeiboModelTest, ReadsATopicsFieldsByTheirRules)
{
    const auto topic = topicOf(R"({"tid": 9007199254740993, "unit_id": "12", "group_id": 3, "content": "≪书≫ 你好",
        "location": "北京", "type": "first", "category": "text", "extra_id": "a,b,", "root_id": 4294967297,
        "post_time": 2147483648, "from_string": "iPhone", "replys": 1, "forwards": "2", "glances": 3.9,
        "praises": 4, "praised": 1, "user": {"uid": 7, "nickname": "王刚", "gender": 1}})");
    EXPECT_EQ(topic->tid, 9007199254740993ull) << "ids never pass through a double";
    EXPECT_EQ(topic->unit_id, 12) << "a text of digits reads as its number";
    EXPECT_EQ(topic->group_id, 3);
    EXPECT_EQ(topic->content, u"《书》 你好"_s);
    EXPECT_EQ(topic->originalContent, u"《书》 你好"_s) << "the content of a plain post";
    EXPECT_TRUE(topic->article.isNull());
    EXPECT_FALSE(topic->isLongArticle());
    EXPECT_EQ(topic->location, u"北京"_s);
    EXPECT_EQ(topic->extra_id, u"a,b,"_s);
    EXPECT_EQ(topic->root_id, 1u) << "read as 32 bits: values past 2^31 do not survive";
    EXPECT_EQ(topic->post_time, quint64(qint64(INT32_MIN)));
    EXPECT_EQ(topic->from_string, u"来自 iPhone"_s);
    EXPECT_EQ((QList<qint64>{topic->replys, topic->forwards, topic->glances, topic->praises, topic->praised}),
              (QList<qint64>{1, 2, 3, 4, 1}));
    EXPECT_EQ(topic->sortId, 0);
    EXPECT_EQ(topic->user->uid, 7u);
    EXPECT_EQ(topic->user->nickname, u"王刚"_s);
    EXPECT_EQ(topic->user->sysavatar, -1) << "a user without a built-in avatar";
    EXPECT_FALSE(topic->rootTopic);
    EXPECT_FALSE(topic->arrImage);
    ASSERT_TRUE(topic->document);
    EXPECT_EQ(elementTexts(topic->document), QStringList{u"《书》 你好"_s});
}

TEST_F(WeiboModelTest, RootTopicRules)
{
    struct Case {
        const char* name;
        const char* json;
        bool hasRoot;
        quint64 rootTid;
        QString rootContent;
    } const cases[] = {
        {"an original post", R"({"tid": 1, "type": "first"})", false, 0, {}},
        {"an original post with a gone root", R"({"tid": 1, "type": "first", "root_topic": {"exists": 0}})", false, 0, {}},
        {"a forward of a gone topic", R"({"tid": 2, "type": "forward", "root_topic": {"exists": 0}})", true, 0,
         u"这条微博内容已经消失不见了～"_s},
        {"a forward without any root", R"({"tid": 2, "type": "forward"})", true, 0, u"这条微博内容已经消失不见了～"_s},
        {"a forward", R"({"tid": 2, "type": "forward", "root_topic": {"exists": 1, "topic": {"tid": 5, "type": "first",
          "content": "原文"}}})", true, 5, u"原文"_s},
        {"existence read as 32 bits", R"({"tid": 2, "type": "first", "root_topic": {"exists": 4294967296,
          "topic": {"tid": 5}}})", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto topic = topicOf(c.json);
        ASSERT_EQ(bool(topic->rootTopic), c.hasRoot);
        if (!c.hasRoot)
            continue;
        EXPECT_EQ(topic->rootTopic->tid, c.rootTid);
        EXPECT_EQ(topic->rootTopic->content, c.rootContent);
        EXPECT_EQ(elementTexts(topic->rootTopic->document), QStringList{c.rootContent}) << "a root has its own document";
    }
}

TEST_F(WeiboModelTest, NestedRootsAreBuiltToAnyDepth)
{
    const auto topic = topicOf(R"({"tid": 1, "type": "forward", "root_topic": {"exists": 1, "topic": {"tid": 2,
        "type": "forward", "root_topic": {"exists": 1, "topic": {"tid": 3, "type": "first"}}}}})");
    ASSERT_TRUE(topic->rootTopic && topic->rootTopic->rootTopic);
    EXPECT_EQ(topic->rootTopic->rootTopic->tid, 3u);
    EXPECT_FALSE(topic->rootTopic->rootTopic->rootTopic);
}

TEST_F(WeiboModelTest, LongArticles)
{
    struct Case {
        const char* name;
        const char* json;
        bool isLong;
        QString original;
    } const cases[] = {
        {"article present", R"({"category": "image", "content": "短", "article": "≪长≫文"})", true, u"《长》文"_s},
        {"article empty", R"({"category": "image", "content": "短", "article": ""})", true, u""_s},
        {"article null", R"({"category": "image", "content": "短", "article": null})", false, {}},
        {"article missing", R"({"category": "text", "content": "短"})", false, u"短"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto topic = topicOf(c.json);
        EXPECT_EQ(topic->isLongArticle(), c.isLong);
        EXPECT_EQ(topic->originalContent, c.original);
        EXPECT_EQ(elementTexts(topic->document).last() == u"继续阅读"_s, c.isLong);
    }
}

TEST_F(WeiboModelTest, PicturesAndTheirWebPages)
{
    const auto topic = topicOf(R"({"image": [
        {"id": 11, "image_width": 640.5, "image_height": "480", "image_thumb": "t1", "image_original": "o1",
         "image_ext": "jpg", "image_type": 0, "image_web_url": "http://ignored"},
        {"id": 12, "image_type": 1, "image_web_url": "http://a.cn/page"}]})");
    ASSERT_TRUE(topic->arrImage);
    ASSERT_EQ(topic->arrImage->size(), 2);
    const auto& first = topic->arrImage->at(0);
    EXPECT_EQ(first->_id, 11);
    EXPECT_EQ(first->image_width, 640.5);
    EXPECT_EQ(first->image_height, 480);
    EXPECT_EQ(first->image_small, u"t1"_s);
    EXPECT_EQ(first->image_big, u"o1"_s);
    EXPECT_EQ(first->image_ext, u"jpg"_s);
    EXPECT_TRUE(first->image_web_url.isNull()) << "read only for a picture that stands for a page";
    EXPECT_EQ(topic->arrImage->at(1)->image_web_url, u"http://a.cn/page"_s);
}

TEST_F(WeiboModelTest, UsersAndTheirBuiltInAvatars)
{
    struct Case {
        const char* json;
        qint64 sysavatar;
    } const cases[] = {{R"({"uid": 1})", -1}, {R"({"uid": 1, "sysavatar": null})", -1}, {R"({"sysavatar": 0})", 0},
                       {R"({"sysavatar": "3"})", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(YbQXEntpWeiboV2User::initWithDictionary(json(c.json))->sysavatar, c.sysavatar);
    }
    EXPECT_EQ(YbQXEntpWeiboV2Topic::initWithDictionary(u"x"_s)->user->sysavatar, 0)
        << "a value that is no dictionary gives a user of zeros";
}

TEST_F(WeiboModelTest, ValuesOfAnUnusableKindStopTheTopic)
{
    struct Case {
        const char* name;
        const char* json;
        bool hasImages;
    } const cases[] = {
        {"root topic as a text", R"({"tid": 4, "content": "x", "root_topic": "gone", "image": []})", false},
        {"pictures as a map", R"({"tid": 4, "content": "x", "type": "first", "image": {"id": 1}})", false},
        {"a picture as a number", R"({"tid": 4, "content": "x", "type": "first", "image": [1]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto topic = topicOf(c.json);
        EXPECT_EQ(topic->tid, 4u) << "what was read before stays";
        EXPECT_EQ(topic->content, u"x"_s);
        EXPECT_EQ(bool(topic->arrImage), c.hasImages);
        EXPECT_FALSE(topic->document) << "the building stopped before the document";
    }
    EXPECT_EQ(YbQXEntpWeiboV2Topic::initWithDictionary(QVariant())->tid, 0u);
}

TEST_F(WeiboModelTest, RepliesAndTheTopicsTheyAnswer)
{
    const auto reply = YbQXEntpWeiboV2Reply::initWithDictionary(json(R"({"rid": 8, "content": "≪好≫", "post_time": 4294967296,
        "from_string": "Android", "uid": 7, "to_tid": 0, "to_rid": 3,
        "to_topic": {"exists": 1, "topic": {"tid": 5}},
        "to_reply": {"exists": 1, "reply": {"rid": 3, "content": "先", "to_reply": {"exists": 1, "reply": {"rid": 1}}}}})"));
    EXPECT_EQ(reply->rid, 8);
    EXPECT_EQ(reply->content, u"《好》"_s);
    EXPECT_EQ(reply->originalContent, u"《好》"_s);
    EXPECT_EQ(reply->post_time, 4294967296u) << "a comment's time is read whole";
    EXPECT_EQ(reply->from_string, u"来自 Android"_s);
    EXPECT_EQ(reply->to_rid, 3);
    EXPECT_FALSE(reply->topic) << "no topic for to_tid 0, even when one is sent";
    ASSERT_TRUE(reply->reply && reply->reply->reply);
    EXPECT_EQ(reply->reply->reply->rid, 1);
    EXPECT_EQ(elementTexts(reply->document), QStringList{u"《好》"_s});

    const auto onTopic = YbQXEntpWeiboV2Reply::initWithDictionary(json(R"({"to_tid": 5,
        "to_topic": {"exists": 1, "topic": {"tid": 5, "type": "first"}}, "to_reply": {"exists": 0}})"));
    ASSERT_TRUE(onTopic->topic);
    EXPECT_EQ(onTopic->topic->tid, 5u);
    EXPECT_FALSE(onTopic->reply);
}

TEST_F(WeiboModelTest, ListBuildersAndTheirCursors)
{
    const QVariantMap reply = json(R"({
        "topics": [{"id": 0, "topic": {"tid": 1, "type": "first"}}, {"id": 30, "topic": {"tid": 2, "type": "first"}}],
        "replylist": [{"id": 0, "reply": {"rid": 1}}, {"id": 40, "reply": {"rid": 2}}],
        "praisors": [{"id": 0, "user": {"uid": 5}}, {"id": 50, "user": {"uid": 6}}]})");
    const auto topics = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ((QList<qint64>{topics[0]->sortId, topics[1]->sortId}), (QList<qint64>{0, 30}));
    EXPECT_EQ(topics[1]->tid, 2u);
    const auto replies = YbQXEntpWeiboV2Friends::getReplyArrayFormDic(reply);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ((QList<qint64>{replies[0]->sortId, replies[1]->sortId}), (QList<qint64>{0, 40}));
    const auto users = YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic(reply);
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ((QList<qint64>{users[0]->sortId, users[1]->sortId}), (QList<qint64>{0, 50}));
    EXPECT_EQ(users[1]->uid, 6u);

    const auto praises = YbQXEntpWeiboV2Friends::getPraiseMeUserArrayFrormDic(json(R"({"topics": [
        {"id": 9, "praise_time": 100, "user": {"uid": 3}, "topic": {"tid": 4, "type": "first"}}]})"));
    ASSERT_EQ(praises.size(), 1);
    EXPECT_EQ(praises[0]->sortId, 9);
    EXPECT_EQ(praises[0]->praise_time, 100u);
    EXPECT_EQ(praises[0]->user->uid, 3u);
    EXPECT_EQ(praises[0]->topic->tid, 4u);

    const auto unread = YbQXEntpWeiboV2Friends::getUnreadFormDic(json(R"({"t_at": 1, "cmt_at": 2, "cmt": 3, "t_praised": 4})"));
    EXPECT_EQ((QList<qint64>{unread->atMeTopic, unread->atMeComment, unread->commentMe, unread->praiseMe}),
              (QList<qint64>{1, 2, 3, 4}));
}

TEST_F(WeiboModelTest, BadListShapesGiveEmptyLists)
{
    const char* const shapes[] = {R"({})", R"({"topics": {"id": 1}, "replylist": 3, "praisors": "x"})",
                                  R"({"topics": [{"id": 1, "topic": {}}, 7], "replylist": [[]], "praisors": [null]})"};
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        const QVariantMap reply = json(shape);
        EXPECT_TRUE(YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply).isEmpty());
        EXPECT_TRUE(YbQXEntpWeiboV2Friends::getReplyArrayFormDic(reply).isEmpty());
        EXPECT_TRUE(YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic(reply).isEmpty());
        EXPECT_TRUE(YbQXEntpWeiboV2Friends::getPraiseMeUserArrayFrormDic(reply).isEmpty());
    }
}

TEST_F(WeiboModelTest, ACopySharesItsNestedObjectsAndDropsItsCursor)
{
    auto source = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(json(R"({"topics": [{"id": 77, "topic": {"tid": 1,
        "unit_id": 12, "type": "forward", "category": "u_rank", "ranking_user": [{"uid": 2}], "image": [{"id": 1}],
        "content": "a", "glances": 5}}]})")).first();
    source->fTVCellHeight = 90;
    source->fTVCellDetailHeight = 120;
    source->uiTag = 4;
    source->has3dPicture = 1;
    ASSERT_TRUE(source->ranking_user);
    const auto copy = source->copy();
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->user, source->user);
    EXPECT_EQ(copy->rootTopic, source->rootTopic);
    EXPECT_EQ(copy->document, source->document);
    EXPECT_EQ(copy->arrImage->first(), source->arrImage->first());
    EXPECT_EQ(copy->unit_id, 12);
    EXPECT_EQ(copy->glances, 5);
    EXPECT_EQ(copy->fTVCellHeight, 90);
    EXPECT_EQ(copy->uiTag, 4);
    EXPECT_EQ(copy->sortId, 0);
    EXPECT_EQ(copy->fTVCellDetailHeight, 0);
    EXPECT_FALSE(copy->ranking_user);
    EXPECT_EQ(copy->has3dPicture, 0);

    const auto counts = YbQXEntpWeiboV2SimpleMessage::initWithWeiboTopic(*source);
    EXPECT_EQ(counts->tid, 1u);
    EXPECT_EQ(counts->exists, 1);
    EXPECT_EQ(counts->glances, 5u);
}
