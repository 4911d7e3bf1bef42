// The microblog's plain records read from reply dictionaries: the fields as the reply has them
// (no book-title marks, no documents, no root topics), the 32-bit reads, the pictures, and the
// answered topic and comment only where the reply says they exist.
#include "weibo/db/WeiboDataReply.h"
#include "weibo/db/WeiboDataTopic.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QVariantMap dictionaryOf(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object().toVariantMap();
}

} // namespace

TEST(WeiboDataRecordTest, TopicKeepsTheRepliesValuesWithTheirReads)
{
    const auto topic = WeiboDataTopic::initWithDictionary(dictionaryOf(R"({"tid": 9007199254740993, "unit_id": "12",
        "group_id": 3, "content": "≪书≫ 你好", "article": "长文", "location": "北京", "type": "forward",
        "category": "image", "extra_id": "a,b,", "root_id": 4294967297, "post_time": 1700000000,
        "from_string": "iPhone", "replys": 1, "forwards": "2", "glances": 3, "praised": 1, "praises": -4,
        "user": {"uid": 7, "nickname": "王刚", "gender": 4294967298},
        "root_topic": {"exists": 1, "topic": {"tid": 5}}})"));
    EXPECT_EQ(topic->tid, 9007199254740993ull) << "ids never pass through a double";
    EXPECT_EQ(topic->unit_id, 12u) << "a text of digits reads as its number";
    EXPECT_EQ(topic->group_id, 3u);
    EXPECT_EQ(topic->content, u"≪书≫ 你好"_s) << "the plain record keeps the marks as sent";
    EXPECT_EQ((QStringList{topic->article, topic->location, topic->type, topic->category, topic->extra_id}),
              (QStringList{u"长文"_s, u"北京"_s, u"forward"_s, u"image"_s, u"a,b,"_s}));
    EXPECT_EQ(topic->root_id, 1u) << "read as 32 bits";
    EXPECT_EQ(topic->post_time, 1700000000u);
    EXPECT_EQ(topic->from_string, u"来自 iPhone"_s);
    EXPECT_EQ((QList<quint64>{topic->replys, topic->forwards, topic->glances, topic->praised}),
              (QList<quint64>{1, 2, 3, 1}));
    EXPECT_EQ(topic->praises, -4);
    ASSERT_TRUE(topic->user);
    EXPECT_EQ(topic->user->uid, 7u);
    EXPECT_EQ(topic->user->nickname, u"王刚"_s);
    EXPECT_EQ(topic->user->gender, 2) << "the gender is read as 32 bits";
    EXPECT_FALSE(topic->rootTopic) << "a root topic is never read from the reply";
    EXPECT_FALSE(topic->arrImage) << "no \"image\" key, no list";
}

TEST(WeiboDataRecordTest, NumbersWithAnExponentPastThe64BitsSaturate)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const struct {
        const char* number;
        qint64 id;
    } cases[] = {{"1e300", kMax}, {"-1e300", kMin}, {"9.3e18", kMax}, {"2.9", 2}, {"-2.9", -2}};
    for (const auto& test : cases) {
        const QByteArray reply = QByteArray(R"({"tid": )") + test.number + R"(, "user": {"uid": )" + test.number + "}}";
        const auto topic = WeiboDataTopic::initWithDictionary(dictionaryOf(reply.constData()));
        EXPECT_EQ(topic->tid, quint64(test.id)) << test.number;
        ASSERT_TRUE(topic->user);
        EXPECT_EQ(topic->user->uid, quint64(test.id)) << test.number;
        const QByteArray comment = QByteArray(R"({"rid": )") + test.number + "}";
        EXPECT_EQ(WeiboDataReply::initWithDictionary(dictionaryOf(comment.constData()))->rid, quint64(test.id)) << test.number;
    }
}

TEST(WeiboDataRecordTest, TopicWithoutSourceOrUserGetsEmptyValues)
{
    const auto topic = WeiboDataTopic::initWithDictionary(dictionaryOf(R"({"tid": 1, "user": null, "image": []})"));
    EXPECT_TRUE(topic->from_string.isNull()) << "no source named, none shown";
    ASSERT_TRUE(topic->user);
    EXPECT_EQ(topic->user->uid, 0u);
    ASSERT_TRUE(topic->arrImage) << "an empty list is still a list";
    EXPECT_TRUE(topic->arrImage->isEmpty());
}

TEST(WeiboDataRecordTest, TopicPicturesKeepTheirOrderAndLeaveKindAndPageUnset)
{
    const auto topic = WeiboDataTopic::initWithDictionary(dictionaryOf(R"({"image": [
        {"id": 9007199254740993, "image_width": 0.1, "image_height": 480, "image_thumb": "t1", "image_original": "o1",
         "image_ext": "gif", "image_type": 1, "image_web_url": "https://example.org/"},
        {"id": "2", "image_thumb": "t2"}]})"));
    ASSERT_TRUE(topic->arrImage);
    ASSERT_EQ(topic->arrImage->size(), 2);
    const WeiboImage& first = *topic->arrImage->at(0);
    EXPECT_EQ(first._id, 9007199254740993ll);
    EXPECT_EQ(first.image_width, double(0.1f)) << "sizes are read at single precision";
    EXPECT_EQ(first.image_height, 480.0);
    EXPECT_EQ((QStringList{first.image_small, first.image_big, first.image_ext}),
              (QStringList{u"t1"_s, u"o1"_s, u"gif"_s}));
    EXPECT_EQ(first.image_type, 0) << "the plain record leaves the kind unset";
    EXPECT_TRUE(first.image_web_url.isNull());
    EXPECT_EQ(topic->arrImage->at(1)->_id, 2);
    EXPECT_EQ(topic->arrImage->at(1)->image_small, u"t2"_s);
}

TEST(WeiboDataRecordTest, ReplyKeepsItsTextsAndIds)
{
    const auto reply = WeiboDataReply::initWithDictionary(dictionaryOf(R"({"rid": 9007199254740993, "post_time": 4294967297,
        "uid": "8", "to_tid": 5, "to_rid": 6, "content": "≪书≫", "from_string": "Android",
        "user": {"uid": 8, "nickname": "李娜"}})"));
    EXPECT_EQ((QList<quint64>{reply->rid, reply->post_time, reply->uid, reply->to_tid, reply->to_rid}),
              (QList<quint64>{9007199254740993ull, 4294967297ull, 8, 5, 6}))
        << "every id and the time are read at 64 bits";
    EXPECT_EQ(reply->content, u"≪书≫"_s);
    EXPECT_EQ(reply->from_string, u"Android"_s) << "a comment's source is kept as sent";
    ASSERT_TRUE(reply->user);
    EXPECT_EQ(reply->user->nickname, u"李娜"_s);
    EXPECT_FALSE(reply->topic);
    EXPECT_FALSE(reply->reply);
}

TEST(WeiboDataRecordTest, ReplyReadsTheAnsweredTopicAndCommentOnlyWhereTheyExist)
{
    struct Case {
        const char* name;
        const char* json;
        bool hasTopic;
        bool hasReply;
    };
    const Case cases[] = {
        {"both absent", R"({})", false, false},
        {"both null", R"({"to_topic": null, "to_reply": null})", false, false},
        {"both gone", R"({"to_topic": {"exists": 0, "topic": {"tid": 5}}, "to_reply": {"exists": 0, "reply": {"rid": 6}}})",
         false, false},
        {"both there", R"({"to_topic": {"exists": 1, "topic": {"tid": 5}}, "to_reply": {"exists": 1, "reply": {"rid": 6}}})",
         true, true},
        // The topic's flag is read at 32 bits and the comment's at 64: 2^32 is 0 only for the first.
        {"a flag of 2^32", R"({"to_topic": {"exists": 4294967296, "topic": {"tid": 5}},
            "to_reply": {"exists": 4294967296, "reply": {"rid": 6}}})",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = WeiboDataReply::initWithDictionary(dictionaryOf(c.json));
        EXPECT_EQ(bool(reply->topic), c.hasTopic);
        EXPECT_EQ(bool(reply->reply), c.hasReply);
        if (reply->topic)
            EXPECT_EQ(reply->topic->tid, 5u);
        if (reply->reply)
            EXPECT_EQ(reply->reply->rid, 6u);
    }
}
