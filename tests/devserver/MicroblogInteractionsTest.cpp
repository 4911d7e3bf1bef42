#include "MicroblogFixture.h"

#include "MultipartBody.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

using namespace devserver_test;

namespace {

using namespace microblog_seed;

QJsonObject commentBody(const QString& text, int relay = 0)
{
    return {{QStringLiteral("content"), QString::fromLatin1(QUrl::toPercentEncoding(text))},
            {QStringLiteral("reflag"), 0},
            {QStringLiteral("relay"), relay}};
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1 x 1 GIF (Qt reads GIFs but does not write them).
const QByteArray kSmallestGif = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// The seeded topic with 45 comments, 25 forwards and 120 praisers: the square's most praised.
quint64 hotTopicOf(const QList<QJsonObject>& square)
{
    for (const QJsonObject& topic : square)
        if (topic.value(QStringLiteral("praises")).toInt() == 120)
            return quint64(topic.value(QStringLiteral("tid")).toInteger());
    return 0;
}

} // namespace

TEST_F(MicroblogTest, CommentsRepliesAndPraiseRaiseTheAuthorsBox)
{
    const quint64 tid = postTopic(m_student, QStringLiteral("今晚的月亮"));
    const QJsonObject before = unread(m_student);
    const QJsonObject fanBefore = unread(m_fan);

    const HttpResult comment = post(m_fan, QStringLiteral("/reply_api/reply/tid/%1").arg(tid), commentBody(QStringLiteral("真圆 !")));
    ASSERT_EQ(comment.status, 200) << comment.body.toStdString();
    const qint64 rid = comment.json().value(QStringLiteral("rid")).toInteger();
    EXPECT_EQ(comment.json().value(QStringLiteral("content")).toString(), QStringLiteral("真圆 !"));
    EXPECT_EQ(comment.json().value(QStringLiteral("to_tid")).toInteger(), qint64(tid));
    EXPECT_EQ(comment.json().value(QStringLiteral("to_topic")).toObject().value(QStringLiteral("exists")).toInt(), 1);

    QJsonObject replyBody = commentBody(QStringLiteral("同意"));
    replyBody.insert(QStringLiteral("without_mention"), 0);
    const HttpResult reply = post(m_stranger, QStringLiteral("/reply_api/comment/tid/%1/rid/%2").arg(tid).arg(rid), replyBody);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(reply.json().value(QStringLiteral("to_rid")).toInteger(), rid);
    const QJsonObject answered = reply.json().value(QStringLiteral("to_reply")).toObject();
    EXPECT_EQ(answered.value(QStringLiteral("exists")).toInt(), 1);
    EXPECT_EQ(answered.value(QStringLiteral("reply")).toObject().value(QStringLiteral("rid")).toInteger(), rid);

    ASSERT_EQ(post(m_fan, QStringLiteral("/praise_api/praise/tid/%1").arg(tid)).status, 200);
    const HttpResult twice = post(m_fan, QStringLiteral("/praise_api/praise/tid/%1").arg(tid));
    EXPECT_EQ(twice.status, 409);
    EXPECT_TRUE(twice.hasMessage());

    // The comment and the reply reach the topic's author, the reply also the comment's.
    const QJsonObject after = unread(m_student);
    EXPECT_EQ(after.value(QStringLiteral("cmt")).toInt(), before.value(QStringLiteral("cmt")).toInt() + 2);
    EXPECT_EQ(after.value(QStringLiteral("t_praised")).toInt(), before.value(QStringLiteral("t_praised")).toInt() + 1);
    EXPECT_EQ(unread(m_fan).value(QStringLiteral("cmt")).toInt(), fanBefore.value(QStringLiteral("cmt")).toInt() + 1);

    const QJsonObject topic = get(m_fan, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json();
    EXPECT_EQ(topic.value(QStringLiteral("replys")).toInt(), 2);
    EXPECT_EQ(topic.value(QStringLiteral("praises")).toInt(), 1);
    EXPECT_EQ(topic.value(QStringLiteral("praised")).toInt(), 1);
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json().value(QStringLiteral("praised")).toInt(), 0);

    // The box lists, newest first; reading a first page clears its count.
    const QList<QJsonObject> comments = records(get(m_student, QStringLiteral("/reply_api/replyme/page_size/20")), QStringLiteral("replylist"),
                                                QStringLiteral("reply"));
    ASSERT_GE(comments.size(), 2);
    EXPECT_EQ(comments.first().value(QStringLiteral("to_rid")).toInteger(), rid);
    EXPECT_EQ(unread(m_student).value(QStringLiteral("cmt")).toInt(), 0);
    const QList<QJsonObject> praises = records(get(m_student, QStringLiteral("/praise_api/tome/page_size/20")), QStringLiteral("topics"), {});
    ASSERT_FALSE(praises.isEmpty());
    EXPECT_EQ(praises.first().value(QStringLiteral("user")).toObject().value(QStringLiteral("uid")).toInteger(), qint64(kFan));
    EXPECT_EQ(tidOf(praises.first().value(QStringLiteral("topic")).toObject()), tid);
    EXPECT_GT(praises.first().value(QStringLiteral("praise_time")).toInteger(), 0);
    EXPECT_EQ(unread(m_student).value(QStringLiteral("t_praised")).toInt(), 0);

    // Withdrawing: once, then there is nothing to withdraw.
    EXPECT_EQ(remove(m_fan, QStringLiteral("/praise_api/praise/tid/%1").arg(tid)).status, 200);
    EXPECT_EQ(remove(m_fan, QStringLiteral("/praise_api/praise/tid/%1").arg(tid)).status, 404);
    EXPECT_EQ(get(m_fan, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json().value(QStringLiteral("praises")).toInt(), 0);
}

TEST_F(MicroblogTest, ACommentWithRelayAlsoForwardsAndCommentsAreDeletedByTheirAuthorOrTheTopics)
{
    const quint64 tid = postTopic(m_student, QStringLiteral("求推荐选修课"));
    const auto commentOf = [&](const QString& sid, int relay) {
        return post(sid, QStringLiteral("/reply_api/reply/tid/%1").arg(tid), commentBody(QStringLiteral("心理学"), relay)).json().value(QStringLiteral("rid")).toInteger();
    };
    const qint64 byFan = commentOf(m_fan, 1);
    const qint64 byStranger = commentOf(m_stranger, 0);
    const qint64 another = commentOf(m_stranger, 0);
    QJsonObject topic = get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json();
    EXPECT_EQ(topic.value(QStringLiteral("replys")).toInt(), 3);
    EXPECT_EQ(topic.value(QStringLiteral("forwards")).toInt(), 1);

    const struct {
        const char* what;
        QString sid;
        qint64 rid;
        int status;
    } deletes[] = {
        {"by someone else", m_fan, byStranger, 403},
        {"by its author", m_fan, byFan, 200},
        {"by the topic's author", m_student, byStranger, 200},
        {"again", m_student, byStranger, 404},
        {"of another topic", m_student, 1, 404},
    };
    for (const auto& d : deletes) {
        const HttpResult result = remove(d.sid, QStringLiteral("/reply_api/reply/tid/%1/rid/%2").arg(tid).arg(d.rid));
        EXPECT_EQ(result.status, d.status) << d.what << ": " << result.body.toStdString();
    }
    const HttpResult left = get(m_student, QStringLiteral("/reply_api/replylist/tid/%1/page_size/20").arg(tid));
    EXPECT_EQ(left.json().value(QStringLiteral("total")).toInt(), 1);
    const QList<QJsonObject> comments = records(left, QStringLiteral("replylist"), QStringLiteral("reply"));
    ASSERT_EQ(comments.size(), 1);
    EXPECT_EQ(comments.first().value(QStringLiteral("rid")).toInteger(), another);
}

TEST_F(MicroblogTest, TheHotTopicsCommentsPraisersAndForwardsComeInPages)
{
    const quint64 hot = hotTopicOf(everyPage(m_student, QStringLiteral("/topic_api/square/page_size/50"), QStringLiteral("topics"),
                                             QStringLiteral("topic")));
    ASSERT_NE(hot, 0u);
    const struct {
        const char* list;
        QString path;
        QString key;
        QString record;
        QList<qsizetype> pages;
    } lists[] = {
        {"comments", QStringLiteral("/reply_api/replylist/tid/%1/page_size/20").arg(hot), QStringLiteral("replylist"), QStringLiteral("reply"),
         {20, 20, 5, 0}},
        {"praisers", QStringLiteral("/praise_api/praisors/tid/%1/page_size/20").arg(hot), QStringLiteral("praisors"), QStringLiteral("user"),
         {20, 20, 20, 20, 20, 20, 0}},
        {"forwards", QStringLiteral("/topic_api/repolist/tid/%1/page_size/20").arg(hot), QStringLiteral("topics"), QStringLiteral("topic"),
         {20, 5, 0}},
    };
    for (const auto& list : lists) {
        QList<qsizetype> pages;
        const QList<QJsonObject> all = everyPage(m_student, list.path, list.key, list.record, &pages);
        EXPECT_EQ(pages, list.pages) << list.list;
        EXPECT_EQ(get(m_student, list.path).json().value(QStringLiteral("total")).toInt(), all.size()) << list.list;
        if (QLatin1String(list.list) == QLatin1String("comments")) {
            const auto answering = std::count_if(all.begin(), all.end(), [](const QJsonObject& c) {
                return c.value(QStringLiteral("to_reply")).toObject().value(QStringLiteral("exists")).toInt() == 1;
            });
            EXPECT_EQ(answering, 1);
        }
    }
}

TEST_F(MicroblogTest, TheStudentsSeededBoxIsUnreadUntilEachListsFirstPageIsRead)
{
    const struct {
        const char* count;
        QString path;
        QString key;
        int seeded;
    } boxes[] = {
        {"t_at", QStringLiteral("/topic_api/mentionme/page_size/20"), QStringLiteral("topics"), 12},
        {"cmt_at", QStringLiteral("/reply_api/mentionme/page_size/20"), QStringLiteral("replylist"), 8},
        {"cmt", QStringLiteral("/reply_api/replyme/page_size/20"), QStringLiteral("replylist"), 14},
        {"t_praised", QStringLiteral("/praise_api/tome/page_size/20"), QStringLiteral("topics"), 23},
    };
    for (const auto& box : boxes)
        EXPECT_EQ(unread(m_student).value(QLatin1String(box.count)).toInt(), box.seeded) << box.count;
    for (const auto& box : boxes) {
        EXPECT_EQ(everyPage(m_student, box.path, box.key, {}).size(), box.seeded) << box.count;
        EXPECT_EQ(unread(m_student).value(QLatin1String(box.count)).toInt(), 0) << box.count;
    }
    // A later page alone leaves a count as it is.
    const quint64 tid = postTopic(m_fan, QStringLiteral("<M %1>@小磊</M> 看这里").arg(kStudent));
    ASSERT_NE(tid, 0u);
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/mentionme/page_size/20/id_max/%1").arg(tid + 1)).status, 200);
    EXPECT_EQ(unread(m_student).value(QStringLiteral("t_at")).toInt(), 1);
}

TEST_F(MicroblogTest, ReportsNameAnObjectThatExists)
{
    const quint64 tid = postTopic(m_fan, QStringLiteral("广告"));
    const qint64 rid = post(m_fan, QStringLiteral("/reply_api/reply/tid/%1").arg(tid), commentBody(QStringLiteral("广告"))).json().value(QStringLiteral("rid")).toInteger();
    const struct {
        const char* type;
        qint64 id;
        int status;
    } reports[] = {
        {"topic", qint64(tid), 200}, {"reply", rid, 200}, {"user", qint64(kFan), 200},
        {"topic", 99999999, 404},    {"user", 999999, 404}, {"post", qint64(tid), 400},
    };
    for (const auto& report : reports) {
        const HttpResult result = post(m_student, QStringLiteral("/report_api/report"),
                                       {{QStringLiteral("type"), QLatin1String(report.type)},
                                        {QStringLiteral("id"), report.id},
                                        {QStringLiteral("reason"), escaped(QStringLiteral("垃圾 广告"))},
                                        {QStringLiteral("content"), escaped(QStringLiteral("反复发"))}});
        EXPECT_EQ(result.status, report.status) << report.type << " " << report.id << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage());
    }
    EXPECT_EQ(post(m_student, QStringLiteral("/report_api/report"), {{QStringLiteral("type"), QStringLiteral("topic")}, {QStringLiteral("id"), QStringLiteral("x")}}).status, 400);

    // The control lists the three taken, in order, with their texts decoded.
    const QJsonArray taken = controls().get(QStringLiteral("/control/microblog/reports")).json().value(QStringLiteral("reports")).toArray();
    ASSERT_EQ(taken.size(), 3);
    const QStringList types{QStringLiteral("topic"), QStringLiteral("reply"), QStringLiteral("user")};
    for (qsizetype i = 0; i < taken.size(); ++i) {
        const QJsonObject report = taken.at(i).toObject();
        EXPECT_EQ(report.value(QStringLiteral("reporter")).toInteger(), qint64(kStudent));
        EXPECT_EQ(report.value(QStringLiteral("type")).toString(), types.at(i));
        EXPECT_EQ(report.value(QStringLiteral("id")).toInteger(), reports[i].id);
        EXPECT_EQ(report.value(QStringLiteral("reason")).toString(), QStringLiteral("垃圾 广告"));
        EXPECT_EQ(report.value(QStringLiteral("content")).toString(), QStringLiteral("反复发"));
    }
}

TEST_F(MicroblogTest, PictureUploadsTakeJpegPngAndGifAndRefuseTheRest)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const struct {
        const char* what;
        QString field;
        QByteArray data;
        QString imageType;
        int status;
    } uploads[] = {
        {"a JPEG", QStringLiteral("image"), encoded(image, "JPEG"), QStringLiteral("0"), 200},
        {"a PNG", QStringLiteral("image"), encoded(image, "PNG"), QStringLiteral("1"), 200},
        {"a GIF", QStringLiteral("image"), kSmallestGif, QString(), 200},
        {"text", QStringLiteral("image"), "no picture at all", QStringLiteral("0"), 400},
        {"another part name", QStringLiteral("file"), encoded(image, "PNG"), QStringLiteral("0"), 400},
        {"an image_type of 2", QStringLiteral("image"), encoded(image, "PNG"), QStringLiteral("2"), 400},
        {"too large", QStringLiteral("image"), encoded(image, "PNG") + QByteArray(10 * 1024 * 1024, '\0'), QStringLiteral("0"), 400},
    };
    for (const auto& upload : uploads) {
        MultipartBody body;
        if (!upload.imageType.isEmpty())
            body.field(QStringLiteral("image_type"), upload.imageType);
        body.file(upload.field, QStringLiteral("abc1700000000.jpg"), "application/octet-stream", upload.data);
        const HttpResult result = http().post(QStringLiteral("/upload_api/image"), body.bytes(), body.contentType(), microblogHeaders(m_student));
        EXPECT_EQ(result.status, upload.status) << upload.what << ": " << result.body.left(200).toStdString();
        if (upload.status == 200)
            EXPECT_FALSE(result.json().value(QStringLiteral("image_id")).toString().isEmpty()) << upload.what;
        else
            EXPECT_TRUE(result.hasMessage()) << upload.what;
    }
    // A body cut short is no form.
    MultipartBody body;
    body.file(QStringLiteral("image"), QStringLiteral("abc.jpg"), "application/octet-stream", encoded(image, "PNG"));
    const HttpResult truncated = http().post(QStringLiteral("/upload_api/image"), body.bytes().chopped(30), body.contentType(), microblogHeaders(m_student));
    EXPECT_EQ(truncated.status, 400);
    EXPECT_TRUE(truncated.hasMessage());
}
