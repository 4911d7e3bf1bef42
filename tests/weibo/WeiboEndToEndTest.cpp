// The microblog API end to end, as 张磊 at the stand-in backend whose relative routes answer
// under "api": the plaza's pages, a topic with two pictures through its whole life, reads, and
// the refusals the screens show.
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/WeiboNet.h"

#include "user/core/CurUserInfo.h"

#include "WeiboBackendTest.h"

#include "testsupport/Wait.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Answer {
    bool done = false;
    QString errorText;
    bool success = false;
    QVariant result;
    QVariantMap map() const { return result.toMap(); }
};

using Block = WeiboNet::OperationBlock;

class WeiboEndToEndTest : public WeiboBackendTest {
protected:

    template<typename Start>
    Answer call(Start start)
    {
        auto answer = std::make_shared<Answer>();
        start([answer](const WeiboNet::OperationPtr&, const QString& errorText, bool success, const QVariant& result) {
            *answer = {true, errorText, success, result};
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer->done; }, testsupport::kBackendPatience));
        return *answer;
    }

    static QByteArray jpeg(Qt::GlobalColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }
};

} // namespace

TEST_F(WeiboEndToEndTest, ThePlazaPagesByTheLastEntrysId)
{
    const Answer first = call([](Block b) { return WeiboNet::netTopicListWithIdMax(0, 20, true, b); });
    ASSERT_TRUE(first.success) << first.errorText.toStdString();
    const auto newest = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(first.map());
    ASSERT_EQ(newest.size(), 20);
    const qint64 cursor = newest.last()->sortId;
    ASSERT_GT(cursor, 0);
    const Answer second = call([cursor](Block b) { return WeiboNet::netTopicListWithIdMax(quint64(cursor), 20, true, b); });
    ASSERT_TRUE(second.success);
    const auto older = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(second.map());
    ASSERT_FALSE(older.isEmpty());
    for (const auto& topic : older)
        EXPECT_LT(topic->sortId, cursor);
    for (const auto& topic : newest) {
        EXPECT_NE(topic->tid, 0u);
        EXPECT_TRUE(topic->document) << "every topic comes with its document";
    }
}

TEST_F(WeiboEndToEndTest, ATopicWithTwoPicturesFromPostToDelete)
{
    QStringList pictureIds;
    for (const Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
        const QByteArray picture = jpeg(colour);
        const Answer upload =
            call([picture](Block b) { return WeiboNet::netUploadImageWithImageData(picture, false, b, u"0"_s); });
        ASSERT_TRUE(upload.success) << upload.errorText.toStdString();
        pictureIds << upload.map().value(u"image_id"_s).toString();
        ASSERT_FALSE(pictureIds.last().isEmpty());
    }
    const QString extraId = pictureIds.join(u',') + u","_s;
    const Answer posted =
        call([extraId](Block b) { return WeiboNet::netTopicAddWithContent(u"新的 一天 #校园生活#"_s, extraId, 0, b); });
    ASSERT_TRUE(posted.success) << posted.errorText.toStdString();
    const auto topic = YbQXEntpWeiboV2Friends::getTopicFormDic(posted.result);
    ASSERT_NE(topic->tid, 0u);
    EXPECT_EQ(topic->content, u"新的 一天 #校园生活#"_s) << "the server decodes what the client encoded";
    ASSERT_TRUE(topic->arrImage);
    EXPECT_EQ(topic->arrImage->size(), 2);
    const quint64 tid = topic->tid;

    const Answer readBack = call([tid](Block b) { return WeiboNet::netLongTopicWithTid(tid, b); });
    ASSERT_TRUE(readBack.success);
    EXPECT_EQ(YbQXEntpWeiboV2Friends::getTopicFormDic(readBack.result)->user->uid, kStudentUid);

    const Answer forward = call([tid](Block b) { return WeiboNet::netTopicRepostWithContent(u"转发 看看"_s, tid, true, b); });
    ASSERT_TRUE(forward.success) << forward.errorText.toStdString();
    const auto forwarded = YbQXEntpWeiboV2Friends::getTopicFormDic(forward.result);
    ASSERT_TRUE(forwarded->rootTopic);
    EXPECT_EQ(forwarded->rootTopic->tid, tid);

    const Answer comment = call([tid](Block b) { return WeiboNet::netTopicReplyWithContent(u"好 看"_s, tid, false, b); });
    ASSERT_TRUE(comment.success) << comment.errorText.toStdString();
    const auto commented = YbQXEntpWeiboV2Friends::getReplyFormDic(comment.result);
    EXPECT_EQ(commented->content, u"好 看"_s);
    const quint64 rid = quint64(commented->rid);
    const Answer reply = call([tid, rid](Block b) { return WeiboNet::netReplyReplyWithContent(u"谢谢"_s, tid, rid, false, b); });
    ASSERT_TRUE(reply.success) << reply.errorText.toStdString();
    EXPECT_EQ(YbQXEntpWeiboV2Friends::getReplyFormDic(reply.result)->to_rid, qint64(rid));
    const Answer comments = call([tid](Block b) { return WeiboNet::netCommentListWithTid(tid, 0, 20, b); });
    ASSERT_TRUE(comments.success);
    EXPECT_EQ(YbQXEntpWeiboV2Friends::getReplyArrayFormDic(comments.map()).size(), 3) << "the forward commented too";

    EXPECT_TRUE(call([tid](Block b) { return WeiboNet::netPraiseAddOrDelTopicWithTid(tid, true, b); }).success);
    const Answer praisers = call([tid](Block b) { return WeiboNet::netPraiseListWithTid(tid, 0, 20, b); });
    ASSERT_EQ(YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic(praisers.map()).size(), 1);
    EXPECT_TRUE(call([tid](Block b) { return WeiboNet::netPraiseAddOrDelTopicWithTid(tid, false, b); }).success);

    EXPECT_TRUE(call([tid](Block b) { return WeiboNet::netGlancesAddWithTidArray({tid, tid}, b, nullptr); }).success);
    const Answer tallys = call([tid](Block b) { return WeiboNet::netGlancesGetWithTidArray({tid}, b); });
    ASSERT_TRUE(tallys.success);
    const QVariantList counts = tallys.result.toList();
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(YbQXEntpWeiboV2SimpleMessage::initWithDictionary(counts.first())->glances, 2u);

    EXPECT_TRUE(call([tid](Block b) { return WeiboNet::netDelTopicWithTid(tid, b); }).success);
    const Answer gone = call([tid](Block b) { return WeiboNet::netLongTopicWithTid(tid, b); });
    EXPECT_FALSE(gone.success);
    EXPECT_EQ(gone.errorText, u"tid指定的微博不存在"_s);
}

TEST_F(WeiboEndToEndTest, TheUnreadCountsAnswerUnderTheBasePath)
{
    const Answer unread = call([](Block b) { return WeiboNet::netUnreadOperationBlock(b); });
    ASSERT_TRUE(unread.success) << unread.errorText.toStdString();
    const auto counts = YbQXEntpWeiboV2Friends::getUnreadFormDic(unread.map());
    EXPECT_EQ(counts->atMeTopic, 12);
    EXPECT_EQ(counts->praiseMe, 23);
}

TEST_F(WeiboEndToEndTest, AScriptedFailureAndADeadSessionReachTheBlock)
{
    control(u"/control/script"_s, {{u"path"_s, u"/topic_api/"_s}, {u"prefix"_s, true}, {u"status"_s, 500},
                                   {u"body"_s, QJsonObject{{u"msg"_s, u"服务端错误"_s}}}});
    const Answer failed = call([](Block b) { return WeiboNet::netTopicListWithIdMax(0, 20, true, b); });
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.errorText, u"服务端错误"_s);
    control(u"/control/script"_s, {{u"path"_s, u"/topic_api/"_s}, {u"prefix"_s, true}, {u"times"_s, 0}});

    CurUserInfo::instance().setStrSid(u"dead-session"_s);
    const Answer refused = call([](Block b) { return WeiboNet::netTopicListWithIdMax(0, 20, true, b); });
    EXPECT_FALSE(refused.success);
    EXPECT_FALSE(refused.errorText.isEmpty()) << "the backend's refusal text";
    EXPECT_GT(count(u"/topic_api/square/page_size/20"_s), 0);
}
