#include "ClientSmileyCodes.h"
#include "MicroblogFixture.h"

#include <QHash>
#include <QImage>
#include <QSet>

using namespace devserver_test;

namespace {

using namespace microblog_seed;

QList<quint64> tidsOf(const QList<QJsonObject>& topics)
{
    QList<quint64> tids;
    for (const QJsonObject& topic : topics)
        tids.append(quint64(topic.value(QStringLiteral("tid")).toInteger()));
    return tids;
}

} // namespace

TEST_F(MicroblogTest, APostWithTwoPicturesAndAMentionReachesThePosterAndHisFollowersOnly)
{
    const QString first = upload(m_student, pngPicture(300, 200));
    const QString second = upload(m_student, pngPicture(100, 500));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    const int mentionsBefore = unread(m_fan).value(QStringLiteral("t_at")).toInt();

    const QString text = QStringLiteral("操场上的合影 & 100%% <M %1>@王刚</M>").arg(kFan);
    const HttpResult posted = post(m_student, QStringLiteral("/topic_api/topic"),
                                   {{QStringLiteral("content"), escaped(text)},
                                    {QStringLiteral("category"), QStringLiteral("image")},
                                    {QStringLiteral("extra_id"), QString(first + QLatin1Char(',') + second + QLatin1Char(','))}});
    ASSERT_EQ(posted.status, 200) << posted.body.toStdString();
    const QJsonObject topic = posted.json();
    const quint64 tid = tidOf(topic);
    EXPECT_EQ(topic.value(QStringLiteral("content")).toString(), text); // decoded once
    EXPECT_EQ(topic.value(QStringLiteral("type")).toString(), QStringLiteral("first"));
    EXPECT_EQ(topic.value(QStringLiteral("category")).toString(), QStringLiteral("image"));
    EXPECT_EQ(topic.value(QStringLiteral("user")).toObject().value(QStringLiteral("uid")).toInteger(), qint64(kStudent));
    const QJsonArray images = topic.value(QStringLiteral("image")).toArray();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.at(1).toObject().value(QStringLiteral("image_width")).toInt(), 100);
    EXPECT_EQ(images.at(1).toObject().value(QStringLiteral("image_height")).toInt(), 500);
    EXPECT_EQ(images.at(0).toObject().value(QStringLiteral("image_ext")).toString(), QStringLiteral("png"));
    // The addresses are the image service's, which serves the picture and its thumbnail.
    const QUrl original(images.at(0).toObject().value(QStringLiteral("image_original")).toString());
    const HttpResult picture = http().get(original.path());
    ASSERT_EQ(picture.status, 200) << original.toString().toStdString();
    EXPECT_EQ(QImage::fromData(picture.body).size(), QSize(300, 200));
    const QUrl thumb(images.at(0).toObject().value(QStringLiteral("image_thumb")).toString());
    EXPECT_EQ(http().get(thumb.path()).status, 200);

    const auto firstOfTimeline = [&](const QString& sid) {
        const QList<QJsonObject> topics = records(get(sid, QStringLiteral("/topic_api/timeline/page_size/20")), QStringLiteral("topics"),
                                                  QStringLiteral("topic"));
        return topics.isEmpty() ? 0 : tidOf(topics.first());
    };
    EXPECT_EQ(firstOfTimeline(m_student), tid);
    EXPECT_EQ(firstOfTimeline(m_fan), tid);
    EXPECT_NE(firstOfTimeline(m_stranger), tid);
    EXPECT_FALSE(tidsOf(records(get(m_stranger, QStringLiteral("/topic_api/timeline/page_size/50")), QStringLiteral("topics"),
                                QStringLiteral("topic")))
                     .contains(tid));
    // The square holds it for everyone; the user list for the poster's page.
    EXPECT_EQ(tidOf(records(get(m_stranger, QStringLiteral("/topic_api/square/page_size/20")), QStringLiteral("topics"),
                            QStringLiteral("topic"))
                        .first()),
              tid);
    EXPECT_EQ(tidOf(records(get(m_stranger, QStringLiteral("/topic_api/user/uid/%1/page_size/5").arg(kStudent)), QStringLiteral("topics"),
                            QStringLiteral("topic"))
                        .first()),
              tid);

    // The mention reached the fan's box; reading its first page clears it.
    EXPECT_EQ(unread(m_fan).value(QStringLiteral("t_at")).toInt(), mentionsBefore + 1);
    const QList<QJsonObject> mentions = records(get(m_fan, QStringLiteral("/topic_api/mentionme/page_size/20")), QStringLiteral("topics"),
                                                QStringLiteral("topic"));
    ASSERT_FALSE(mentions.isEmpty());
    EXPECT_EQ(tidOf(mentions.first()), tid);
    EXPECT_EQ(unread(m_fan).value(QStringLiteral("t_at")).toInt(), 0);
}

TEST_F(MicroblogTest, AFollowChangesTheTimelineAtOnce)
{
    const quint64 tid = postTopic(m_stranger, QStringLiteral("新生报到"));
    const auto timeline = [&] {
        return tidsOf(records(get(m_student, QStringLiteral("/topic_api/timeline/page_size/50")), QStringLiteral("topics"),
                              QStringLiteral("topic")));
    };
    EXPECT_FALSE(timeline().contains(tid));
    ASSERT_EQ(post(m_student, QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%2").arg(kStudent).arg(kStranger)).status, 200);
    EXPECT_EQ(timeline().first(), tid);
    ASSERT_EQ(remove(m_student, QStringLiteral("/relation_api/idol/idol_uid/%1").arg(kStranger)).status, 200);
    EXPECT_FALSE(timeline().contains(tid));
}

TEST_F(MicroblogTest, TheStudentsTimelineComesInPagesOfTwentyTwentyAndFive)
{
    QList<qsizetype> sizes;
    const QList<QJsonObject> topics = everyPage(m_student, QStringLiteral("/topic_api/timeline/page_size/20"), QStringLiteral("topics"),
                                                QStringLiteral("topic"), &sizes);
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 20, 5, 0}));
    int own = 0;
    for (const QJsonObject& topic : topics)
        own += topic.value(QStringLiteral("user")).toObject().value(QStringLiteral("uid")).toInteger() == qint64(kStudent) ? 1 : 0;
    EXPECT_EQ(own, 12);
    // Newest first; times are seconds within 32 bits.
    for (qsizetype i = 1; i < topics.size(); ++i) {
        EXPECT_LE(topics.at(i).value(QStringLiteral("post_time")).toInteger(), topics.at(i - 1).value(QStringLiteral("post_time")).toInteger());
        EXPECT_LT(topics.at(i).value(QStringLiteral("post_time")).toInteger(), qint64(1) << 31);
    }
    // A page size above the most is served as 50.
    EXPECT_EQ(records(get(m_student, QStringLiteral("/topic_api/square/page_size/500")), QStringLiteral("topics"), {}).size(), 50);
}

TEST_F(MicroblogTest, TheSeededSquareHoldsEveryKindOfTopic)
{
    const QList<QJsonObject> topics = everyPage(m_stranger, QStringLiteral("/topic_api/square/page_size/20"), QStringLiteral("topics"),
                                                QStringLiteral("topic"));
    EXPECT_EQ(topics.size(), 150);
    int nine = 0, longPicture = 0, ranking = 0, muchRead = 0, forwardOfForward = 0, goneOriginal = 0, articles = 0, javascript = 0,
        oddNames = 0, smileys = 0;
    for (const QJsonObject& topic : topics) {
        const QJsonArray images = topic.value(QStringLiteral("image")).toArray();
        nine += images.size() == 9 ? 1 : 0;
        if (images.size() == 1) {
            const QJsonObject image = images.first().toObject();
            longPicture += image.value(QStringLiteral("image_height")).toInt() == 5 * image.value(QStringLiteral("image_width")).toInt() ? 1 : 0;
        }
        if (topic.value(QStringLiteral("category")).toString() == QLatin1String("u_rank"))
            ranking += topic.value(QStringLiteral("ranking_user")).toArray().size() == 5 ? 1 : 0;
        muchRead += topic.value(QStringLiteral("glances")).toInt() == 15500 ? 1 : 0;
        const QJsonObject root = topic.value(QStringLiteral("root_topic")).toObject();
        if (topic.value(QStringLiteral("type")).toString() != QLatin1String("first")) {
            goneOriginal += root.value(QStringLiteral("exists")).toInt() == 0 ? 1 : 0;
            forwardOfForward += root.value(QStringLiteral("topic")).toObject().value(QStringLiteral("root_topic")).toObject().value(QStringLiteral("exists")).toInt();
        }
        articles += topic.value(QStringLiteral("article")).toString().size() > 140 ? 1 : 0;
        const QString content = topic.value(QStringLiteral("content")).toString();
        javascript += content.contains(QLatin1String("javascript:")) ? 1 : 0;
        smileys += content.contains(QStringLiteral("[笑脸]")) ? 1 : 0;
        const QString nickname = topic.value(QStringLiteral("user")).toObject().value(QStringLiteral("nickname")).toString();
        oddNames += nickname.contains(QLatin1Char('<')) && nickname.contains(QLatin1Char('>')) ? 1 : 0;
    }
    EXPECT_GE(nine, 1);
    EXPECT_EQ(longPicture, 1);
    EXPECT_EQ(ranking, 1);
    EXPECT_EQ(muchRead, 1);
    EXPECT_EQ(forwardOfForward, 1);
    EXPECT_EQ(goneOriginal, 1);
    EXPECT_GE(articles, 5);
    EXPECT_EQ(javascript, 1);
    EXPECT_GE(smileys, 30);
    EXPECT_GE(oddNames, 2);
    QJsonArray all;
    for (const QJsonObject& topic : topics)
        all.append(topic);
    const ClientSmileyCodes codes = ClientSmileyCodes::of(all);
    EXPECT_TRUE(codes.unknown.isEmpty()) << codes.unknown.join(u' ').toStdString() << ": no smileys the client knows";
}

TEST_F(MicroblogTest, AForwardWithReplyFlagCountsAForwardAndACommentUntilItsOriginalGoes)
{
    const quint64 original = postTopic(m_student, QStringLiteral("周末去爬山"));
    const HttpResult forwarded = post(m_fan, QStringLiteral("/topic_api/repost"),
                                      {{QStringLiteral("content"), escaped(QStringLiteral("一起 去"))},
                                       {QStringLiteral("root_tid"), QString::number(original)},
                                       {QStringLiteral("reply_flag"), 1}});
    ASSERT_EQ(forwarded.status, 200) << forwarded.body.toStdString();
    const QJsonObject forward = forwarded.json();
    EXPECT_EQ(forward.value(QStringLiteral("content")).toString(), QStringLiteral("一起 去"));
    EXPECT_EQ(forward.value(QStringLiteral("type")).toString(), QStringLiteral("forward")) << "the forward cards serve this type";
    EXPECT_EQ(forward.value(QStringLiteral("root_id")).toInteger(), qint64(original));
    EXPECT_EQ(forward.value(QStringLiteral("root_topic")).toObject().value(QStringLiteral("exists")).toInt(), 1);
    const QJsonObject counted = get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(original)).json();
    EXPECT_EQ(counted.value(QStringLiteral("forwards")).toInt(), 1);
    EXPECT_EQ(counted.value(QStringLiteral("replys")).toInt(), 1);
    // Without the flag only the forward counts.
    ASSERT_EQ(post(m_stranger, QStringLiteral("/topic_api/repost"),
                   {{QStringLiteral("content"), QString()}, {QStringLiteral("root_tid"), QString::number(original)}, {QStringLiteral("reply_flag"), 0}})
                  .status,
              200);
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(original)).json().value(QStringLiteral("forwards")).toInt(), 2);
    EXPECT_EQ(records(get(m_student, QStringLiteral("/topic_api/repolist/tid/%1/page_size/20").arg(original)), QStringLiteral("topics"),
                      QStringLiteral("topic"))
                  .size(),
              2);

    // Only the author deletes; then the forward tells its original is gone.
    EXPECT_EQ(remove(m_fan, QStringLiteral("/topic_api/topic/tid/%1").arg(original)).status, 403);
    ASSERT_EQ(remove(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(original)).status, 200);
    const QJsonObject after = get(m_fan, QStringLiteral("/topic_api/topic/tid/%1").arg(tidOf(forward))).json();
    EXPECT_EQ(after.value(QStringLiteral("root_topic")).toObject().value(QStringLiteral("exists")).toInt(), 0);

    struct Refused {
        const char* what;
        HttpResult result;
        int status;
        QString message;
    };
    const Refused refusals[] = {
        {"the deleted topic", get(m_fan, QStringLiteral("/topic_api/topic/tid/%1").arg(original)), 404, QStringLiteral("tid指定的微博不存在")},
        {"deleting it again", remove(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(original)), 404,
         QStringLiteral("tid指定的微博不存在")},
        {"a new forward", post(m_fan, QStringLiteral("/topic_api/repost"),
                               {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("root_tid"), QString::number(original)},
                                {QStringLiteral("reply_flag"), 0}}),
         400, QStringLiteral("对不起,由于原始微博已删除,不能转发")},
        {"a comment", post(m_fan, QStringLiteral("/reply_api/reply/tid/%1").arg(original),
                           {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("reflag"), 0}, {QStringLiteral("relay"), 0}}),
         400, QStringLiteral("对不起,由于原始微博已删除,不能评论")},
    };
    for (const Refused& refused : refusals) {
        EXPECT_EQ(refused.result.status, refused.status) << refused.what;
        EXPECT_EQ(refused.result.json().value(QStringLiteral("msg")).toString(), refused.message) << refused.what;
    }
}

// The square holds everyone's microblogs and forwards, the timeline his own and those of the
// people he follows; a microblog carries the same counts in both.
TEST_F(MicroblogTest, ASquareAndATimelineHoldTheirForwardsAndAgreeOnAPostsCounts)
{
    const QString classmate = jobNumberLogin(QStringLiteral("2021110103"), QStringLiteral("tv100003"));
    ASSERT_FALSE(classmate.isEmpty());
    const quint64 original = postTopic(m_student, QStringLiteral("周末去爬山"));
    ASSERT_EQ(post(classmate, QStringLiteral("/reply_api/reply/tid/%1").arg(original),
                   {{QStringLiteral("content"), escaped(QStringLiteral("算我一个"))}, {QStringLiteral("reflag"), 0}, {QStringLiteral("relay"), 0}})
                  .status,
              200);
    ASSERT_EQ(post(classmate, QStringLiteral("/praise_api/praise/tid/%1").arg(original)).status, 200);
    const auto forwardBy = [&](const QString& sid) {
        const HttpResult forwarded = post(sid, QStringLiteral("/topic_api/repost"),
                                          {{QStringLiteral("content"), escaped(QStringLiteral("一起去"))},
                                           {QStringLiteral("root_tid"), QString::number(original)},
                                           {QStringLiteral("reply_flag"), 0}});
        EXPECT_EQ(forwarded.status, 200) << forwarded.body.toStdString();
        return tidOf(forwarded.json());
    };
    const quint64 followedForward = forwardBy(classmate);
    const quint64 strangersForward = forwardBy(m_stranger);

    struct List {
        const char* name;
        QString path;
        bool holdsTheStrangers;
    };
    const List lists[] = {{"square", QStringLiteral("/topic_api/square/page_size/50"), true},
                          {"timeline", QStringLiteral("/topic_api/timeline/page_size/50"), false}};
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        QHash<quint64, QJsonObject> shown;
        for (const QJsonObject& topic : records(get(m_student, list.path), QStringLiteral("topics"), QStringLiteral("topic")))
            shown.insert(tidOf(topic), topic);
        ASSERT_TRUE(shown.contains(original));
        const QJsonObject& counted = shown.value(original);
        EXPECT_EQ(counted.value(QStringLiteral("replys")).toInt(), 1);
        EXPECT_EQ(counted.value(QStringLiteral("praises")).toInt(), 1);
        EXPECT_EQ(counted.value(QStringLiteral("forwards")).toInt(), 2);
        ASSERT_TRUE(shown.contains(followedForward)) << "a followed person's forward";
        const QJsonObject& forward = shown.value(followedForward);
        EXPECT_EQ(forward.value(QStringLiteral("type")).toString(), QStringLiteral("forward"));
        EXPECT_EQ(tidOf(forward.value(QStringLiteral("root_topic")).toObject().value(QStringLiteral("topic")).toObject()), original);
        EXPECT_EQ(shown.contains(strangersForward), list.holdsTheStrangers) << "a stranger's forward";
    }
}

TEST_F(MicroblogTest, PostsThatDoNotHoldTogetherAreRefusedAndChangeNothing)
{
    const QString mine = upload(m_student, pngPicture(10, 10));
    const QString theirs = upload(m_fan, pngPicture(10, 10));
    struct Case {
        const char* what;
        QString path;
        QJsonObject body;
        int status;
        QString message; // empty: any
    };
    const Case cases[] = {
        {"empty content", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QString()}}, 400, QStringLiteral("内容不能为空")},
        {"blank content", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("%20%20")}}, 400,
         QStringLiteral("内容不能为空")},
        {"no content", QStringLiteral("/topic_api/topic"), {}, 400, QStringLiteral("内容不能为空")},
        {"content a number", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), 5}}, 400, {}},
        {"content no UTF-8", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("%FF%FE")}}, 400,
         QStringLiteral("content 不是按 UTF-8 编码的文本")},
        // A NUL is UTF-8, but no text a person types: the refusal says which it is.
        {"content with a NUL", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("a%00b")}}, 400,
         QStringLiteral("content 含有空字符（U+0000）")},
        {"content with a NUL as JSON writes it", QStringLiteral("/topic_api/topic"),
         {{QStringLiteral("content"), QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))}}, 400,
         QStringLiteral("content 含有空字符（U+0000）")},
        {"an unknown picture", QStringLiteral("/topic_api/topic"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("category"), QStringLiteral("image")}, {QStringLiteral("extra_id"), QStringLiteral("99999,")}},
         400, {}},
        {"another user's picture", QStringLiteral("/topic_api/topic"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("category"), QStringLiteral("image")}, {QStringLiteral("extra_id"), QString(mine + QLatin1Char(',') + theirs)}},
         400, {}},
        {"pictures without ids", QStringLiteral("/topic_api/topic"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("category"), QStringLiteral("image")}, {QStringLiteral("extra_id"), QStringLiteral(",")}},
         400, {}},
        {"an unknown category", QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("category"), QStringLiteral("video")}},
         400, {}},
        {"reply_flag 2", QStringLiteral("/topic_api/repost"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("root_tid"), QStringLiteral("1")}, {QStringLiteral("reply_flag"), 2}}, 400, {}},
        {"root_tid a word", QStringLiteral("/topic_api/repost"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("root_tid"), QStringLiteral("abc")}, {QStringLiteral("reply_flag"), 0}}, 400, {}},
        {"an unknown root", QStringLiteral("/topic_api/repost"),
         {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("root_tid"), QStringLiteral("99999999")}, {QStringLiteral("reply_flag"), 0}}, 404,
         QStringLiteral("tid指定的微博不存在")},
    };
    const auto ownTopics = [&] {
        return records(get(m_student, QStringLiteral("/topic_api/user/uid/%1/page_size/50").arg(kStudent)), QStringLiteral("topics"), {}).size();
    };
    const qsizetype before = ownTopics();
    for (const Case& c : cases) {
        const HttpResult result = post(m_student, c.path, c.body);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.what;
        if (!c.message.isEmpty())
            EXPECT_EQ(result.json().value(QStringLiteral("msg")).toString(), c.message) << c.what;
    }
    EXPECT_EQ(ownTopics(), before);
}

TEST_F(MicroblogTest, ListPathsThatDoNotReadAreRefused)
{
    for (const char* path : {"/topic_api/timeline/page_size/0", "/topic_api/timeline/page_size/x", "/topic_api/timeline/page_size/20/id_max",
                             "/topic_api/timeline/page_size/20/page/2", "/topic_api/user/uid/abc/page_size/20", "/topic_api/topic/tid/-1",
                             "/search_api/topic/keyword/%FF/page_size/20", "/topic_api/tallys/tids/5,,7", "/topic_api/tallys/tids/5,x"}) {
        const HttpResult result = get(m_student, QString::fromLatin1(path));
        EXPECT_EQ(result.status, 400) << path << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << path;
    }
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/user/uid/999999/page_size/20")).status, 404);
}

TEST_F(MicroblogTest, TallysAnswerTheCountersInTheOrderAskedAndReadsAddUp)
{
    const QList<quint64> square = tidsOf(records(get(m_student, QStringLiteral("/topic_api/square/page_size/2")), QStringLiteral("topics"),
                                                 QStringLiteral("topic")));
    ASSERT_EQ(square.size(), 2);
    const quint64 newer = square.at(0), older = square.at(1);
    const auto glancesOf = [&](quint64 tid) {
        return get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json().value(QStringLiteral("glances")).toInteger();
    };
    const qint64 before = glancesOf(older);
    // Repeats count; an unknown id is passed over.
    ASSERT_EQ(post(m_student, QStringLiteral("/topic_api/glances"), {{QStringLiteral("tids"), QJsonArray{qint64(older), qint64(older), 99999999}}}).status, 200);
    EXPECT_EQ(glancesOf(older), before + 2);
    EXPECT_EQ(post(m_student, QStringLiteral("/topic_api/glances"), {{QStringLiteral("tids"), QJsonArray{qint64(older), QStringLiteral("x")}}}).status, 400);
    EXPECT_EQ(glancesOf(older), before + 2);

    const HttpResult tallys = get(m_student, QStringLiteral("/topic_api/tallys/tids/%1,%2,99999999").arg(older).arg(newer));
    ASSERT_EQ(tallys.status, 200);
    const QJsonArray counters = tallys.jsonArray();
    ASSERT_EQ(counters.size(), 3);
    EXPECT_EQ(counters.at(0).toObject().value(QStringLiteral("tid")).toInteger(), qint64(older));
    EXPECT_EQ(counters.at(0).toObject().value(QStringLiteral("glances")).toInteger(), before + 2);
    EXPECT_EQ(counters.at(0).toObject().value(QStringLiteral("exists")).toInt(), 1);
    EXPECT_EQ(counters.at(1).toObject().value(QStringLiteral("tid")).toInteger(), qint64(newer));
    const QJsonObject unknown = counters.at(2).toObject();
    EXPECT_EQ(unknown.value(QStringLiteral("exists")).toInt(), 0);
    for (const char* key : {"praised", "replys", "forwards", "praises", "glances"})
        EXPECT_TRUE(unknown.contains(QLatin1String(key))) << key;
}

TEST_F(MicroblogTest, TheKeywordSearchFindsTheTaggedTopicsAsTheClientEscapesThem)
{
    QList<qsizetype> sizes;
    const QString path = QStringLiteral("/search_api/topic/keyword/%1/page_size/20").arg(escaped(QStringLiteral("#校园生活#")));
    const QList<QJsonObject> hits = everyPage(m_student, path, QStringLiteral("topics"), QStringLiteral("topic"), &sizes);
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 5, 0}));
    for (const QJsonObject& topic : hits)
        EXPECT_TRUE(topic.value(QStringLiteral("content")).toString().contains(QStringLiteral("#校园生活#")));
    // An escaped "/" stays inside the keyword.
    const QList<QJsonObject> links = records(get(m_student, QStringLiteral("/search_api/topic/keyword/%1/page_size/20").arg(escaped(QStringLiteral("edu.cn/apply")))),
                                             QStringLiteral("topics"), QStringLiteral("topic"));
    ASSERT_FALSE(links.isEmpty());
    EXPECT_TRUE(links.first().value(QStringLiteral("content")).toString().contains(QStringLiteral("edu.cn/apply")));
    // A new tagged post is found first.
    const quint64 tid = postTopic(m_fan, QStringLiteral("#校园生活# 新的一天"));
    EXPECT_EQ(tidOf(records(get(m_student, path), QStringLiteral("topics"), QStringLiteral("topic")).first()), tid);
}

TEST_F(MicroblogTest, TheIdentityHeadersAreChecked)
{
    const QString path = QStringLiteral("/topic_api/timeline/page_size/20");
    const auto without = [&](const QByteArray& name) {
        TestHttpClient::Headers headers;
        for (const auto& header : microblogHeaders(m_student))
            if (header.first != name)
                headers.append(header);
        return headers;
    };
    const auto replaced = [&](const QByteArray& name, const QByteArray& value) {
        TestHttpClient::Headers headers = without(name);
        headers.append({name, value});
        return headers;
    };
    const struct {
        const char* what;
        TestHttpClient::Headers headers;
        int status;
    } cases[] = {
        {"all four", microblogHeaders(m_student), 200},
        {"no WEM-SID", without("WEM-SID"), 401},
        {"a dead WEM-SID", replaced("WEM-SID", "no-such-session"), 401},
        {"no CLOUD-ID", without("CLOUD-ID"), 401},
        {"another key", replaced("WEIBO-API-KEY", "other-key"), 403},
        {"another secret", replaced("WEIBO-API-SECRET", "other-secret"), 403},
        {"a session cookie only", TestHttpClient::sessionCookie(m_student), 403},
    };
    for (const auto& c : cases) {
        const HttpResult result = http().get(path, c.headers);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.body.toStdString();
        if (c.status != 200)
            EXPECT_TRUE(result.hasMessage()) << c.what;
    }
}

TEST_F(MicroblogTest, APrefixScriptAnswersInPlaceOfTheTopicRoutes)
{
    const QString path = QStringLiteral("/topic_api/timeline/page_size/20");
    const struct {
        const char* what;
        QJsonObject script;
        int status; // 0: the connection dropped
        QString message;
    } cases[] = {
        {"not found", {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("没有")}}}}, 404,
         QStringLiteral("没有")},
        {"a server error", {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("服务端错误")}}}},
         500, QStringLiteral("服务端错误")},
        {"a business error", {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("业务错误")}, {QStringLiteral("code"), 123}}}},
         200, QStringLiteral("业务错误")},
        {"a stall", {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("topics"), QJsonArray()}}}, {QStringLiteral("stallMs"), 200}},
         200, {}},
        // The client's network layer retries a request on a reset connection once.
        {"a reset", {{QStringLiteral("fault"), QStringLiteral("reset")}, {QStringLiteral("times"), 10}}, 0, {}},
    };
    for (const auto& c : cases) {
        QJsonObject script = c.script;
        script.insert(QStringLiteral("path"), QStringLiteral("/topic_api/"));
        script.insert(QStringLiteral("prefix"), true);
        control(QStringLiteral("/control/script"), script);
        const HttpResult result = get(m_student, path);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.json().value(QStringLiteral("msg")).toString(), c.message) << c.what;
        // Without the script the route is served again.
        control(QStringLiteral("/control/script"),
                {{QStringLiteral("path"), QStringLiteral("/topic_api/")}, {QStringLiteral("prefix"), true}, {QStringLiteral("times"), 0}});
        EXPECT_EQ(records(get(m_student, path), QStringLiteral("topics"), {}).size(), 20) << c.what;
    }
}
