#include "ForumFixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "testsupport/Wait.h"

using namespace devserver_test;
using namespace devserver_test::forum_seed;

namespace {

class ForumInteractionsTest : public ForumTest {
protected:
    QJsonObject counter(const ForumTestClient& client) { return client.getJson(QStringLiteral("notify_counter")); }
};

QJsonObject praiseBody(int postType, quint64 postId, const char* atype = "p")
{
    return QJsonObject{{QStringLiteral("atype"), QString::fromLatin1(atype)}, {QStringLiteral("post_type"), postType}, {QStringLiteral("post_id"), qint64(postId)}};
}

} // namespace

TEST_F(ForumInteractionsTest, SeededBoxesAndTheirCounters)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject seeded = counter(student);
    EXPECT_EQ(seeded.value(QStringLiteral("reply")).toInt(), 14);
    EXPECT_EQ(seeded.value(QStringLiteral("praise")).toInt(), 23);
    EXPECT_EQ(seeded.value(QStringLiteral("mention")).toInt(), 12);
    struct Case {
        QString path;
        int total;
        QString counter;
    };
    const QList<Case> cases{{QStringLiteral("notify_comment/page/1/size/10"), 14, QStringLiteral("reply")},
                            {QStringLiteral("notify_praise/size/10"), 23, QStringLiteral("praise")},
                            {QStringLiteral("notify_at/page/1/size/10"), 12, QStringLiteral("mention")}};
    for (const Case& test : cases) {
        const QJsonObject page = student.getJson(test.path);
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), test.total) << test.path.toStdString();
        EXPECT_EQ(page.value(QStringLiteral("list")).toArray().size(), 10) << test.path.toStdString();
        EXPECT_EQ(counter(student).value(test.counter).toInt(), 0) << test.path.toStdString();
    }
    // The mentions hold both kinds; the praise box pages by time to its end.
    int comments = 0;
    for (int page = 1; page <= 2; ++page)
        for (const auto& item : student.getJson(QStringLiteral("notify_at/page/%1/size/10").arg(page)).value(QStringLiteral("list")).toArray())
            comments += item.toObject().value(QStringLiteral("type")).toString() == QLatin1String("r");
    EXPECT_EQ(comments, 2);
    QList<int> sizes;
    qint64 maxTs = 0;
    for (int guard = 0; guard < 5; ++guard) {
        const QJsonObject page = student.getJson(maxTs ? QStringLiteral("notify_praise/max_ts/%1/size/10").arg(maxTs)
                                                       : QStringLiteral("notify_praise/size/10"));
        sizes.append(int(page.value(QStringLiteral("list")).toArray().size()));
        if (sizes.last() == 0)
            break;
        maxTs = page.value(QStringLiteral("min_ts")).toInteger();
    }
    EXPECT_EQ(sizes, (QList<int>{10, 10, 3, 0}));
}

TEST_F(ForumInteractionsTest, APostFloorAndCommentByAnotherUserFillTheBoxes)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient wang = forumAs(kWangGangNumber, kWangGangUid);
    // Start from read boxes.
    student.getJson(QStringLiteral("notify_comment/page/1/size/10"));
    student.getJson(QStringLiteral("notify_praise/size/10"));
    wang.getJson(QStringLiteral("notify_at/page/1/size/10"));
    wang.getJson(QStringLiteral("notify_comment/page/1/size/10"));

    const QJsonArray pictures{QJsonObject{{QStringLiteral("fid"), 10001}, {QStringLiteral("type"), QStringLiteral("image")}},
                              QJsonObject{{QStringLiteral("fid"), 10002}, {QStringLiteral("type"), QStringLiteral("image")}}};
    const quint64 post = quint64(student
                                     .json("POST", QStringLiteral("posts_post"),
                                           {{QStringLiteral("post_type"), 2}, {QStringLiteral("region_type"), 16},
                                            {QStringLiteral("region_id"), 102}, {QStringLiteral("category"), QStringLiteral("photo")},
                                            {QStringLiteral("article"), QStringLiteral("<M 100002>@王刚</M> 看图")},
                                            {QStringLiteral("at_uids"), QStringLiteral("100002")}, {QStringLiteral("file"), pictures}})
                                     .value(QStringLiteral("tid"))
                                     .toInteger());
    EXPECT_EQ(counter(wang).value(QStringLiteral("mention")).toInt(), 1);
    EXPECT_EQ(counter(wang).value(QStringLiteral("latest_u")).toString(), QStringLiteral("mention"));

    const quint64 floor = quint64(wang.json("POST", QStringLiteral("posts_post"),
                                            {{QStringLiteral("post_type"), 7}, {QStringLiteral("region_type"), 128},
                                             {QStringLiteral("region_id"), qint64(post)}, {QStringLiteral("article"), QStringLiteral("一楼")}})
                                      .value(QStringLiteral("tid"))
                                      .toInteger());
    EXPECT_EQ(counter(student).value(QStringLiteral("reply")).toInt(), 1);
    EXPECT_EQ(counter(student).value(QStringLiteral("latest_u")).toString(), QStringLiteral("reply"));
    // 张磊 answers the floor; 王刚's reply box gets it. 王刚 praises the post.
    student.json("POST", QStringLiteral("posts_post"),
                 {{QStringLiteral("post_type"), 8}, {QStringLiteral("region_type"), 256}, {QStringLiteral("region_id"), qint64(floor)},
                  {QStringLiteral("content"), QStringLiteral("谢谢")}});
    EXPECT_EQ(counter(wang).value(QStringLiteral("reply")).toInt(), 1);
    wang.json("POST", QStringLiteral("uia_api_posts"), praiseBody(2, post));
    const QJsonObject after = counter(student);
    EXPECT_EQ(after.value(QStringLiteral("praise")).toInt(), 1);
    EXPECT_EQ(after.value(QStringLiteral("latest_u")).toString(), QStringLiteral("praise"));

    const QJsonObject replies = student.getJson(QStringLiteral("notify_comment/page/1/size/10"));
    const QJsonObject newest = replies.value(QStringLiteral("list")).toArray().at(0).toObject();
    EXPECT_EQ(newest.value(QStringLiteral("post_info")).toObject().value(QStringLiteral("tid")).toInteger(), qint64(floor));
    EXPECT_EQ(newest.value(QStringLiteral("to_post_info")).toObject().value(QStringLiteral("tid")).toInteger(), qint64(post));
    EXPECT_EQ(newest.value(QStringLiteral("user_info")).toObject().value(QStringLiteral("uid")).toInteger(), qint64(kWangGangUid));
    EXPECT_EQ(counter(student).value(QStringLiteral("reply")).toInt(), 0);
    const QJsonObject praise = student.getJson(QStringLiteral("notify_praise/size/10")).value(QStringLiteral("list")).toArray().at(0).toObject();
    EXPECT_EQ(praise.value(QStringLiteral("post_info")).toObject().value(QStringLiteral("tid")).toInteger(), qint64(post));
    EXPECT_EQ(counter(student).value(QStringLiteral("praise")).toInt(), 0);
}

TEST_F(ForumInteractionsTest, PraiseTwiceIsRefusedAndWithdrawingNothingToo)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    struct Case {
        const char* what;
        QByteArray method;
        QString path;
        QJsonObject body;
        QString code;
    };
    const QList<Case> cases{
        {"praise", "POST", QStringLiteral("uia_api_posts"), praiseBody(2, 10001), {}},
        {"praise again", "POST", QStringLiteral("uia_api_posts"), praiseBody(2, 10001), QStringLiteral("105010302")},
        {"withdraw", "DELETE", QStringLiteral("uia_api_posts_del/atype/p/post_type/2/post_id/10001"), {}, {}},
        {"withdraw again", "DELETE", QStringLiteral("uia_api_posts_del/atype/p/post_type/2/post_id/10001"), {}, QStringLiteral("105010303")},
        {"trample a post as a floor", "POST", QStringLiteral("uia_api_posts"), praiseBody(7, 10001, "c"), QStringLiteral("105010204")},
        {"favourite a news item gone", "POST", QStringLiteral("uia_api_posts"), praiseBody(3, 10001, "f"), QStringLiteral("105010202")},
        {"favourite", "POST", QStringLiteral("uia_api_posts"), praiseBody(2, 10002, "f"), {}},
    };
    for (const Case& test : cases) {
        const QJsonObject reply = student.json(test.method, test.path, test.body);
        EXPECT_EQ(reply.value(QStringLiteral("code")).toString(), test.code) << test.what;
        if (test.code.isEmpty()) {
            EXPECT_EQ(reply.value(QStringLiteral("from_uid")).toInteger(), qint64(kStudentUid)) << test.what;
            EXPECT_GT(reply.value(QStringLiteral("post_time")).toInteger(), 0) << test.what;
        }
    }
    EXPECT_EQ(student.post(QStringLiteral("uia_api_posts"), praiseBody(2, 10001, "x")).status, 400);
    EXPECT_EQ(student.getJson(QStringLiteral("favorite_api_list/otype/t/page/1/size/10")).value(QStringLiteral("total")).toInt(), 4);
    EXPECT_EQ(student.getJson(QStringLiteral("favorite_api_list/otype/n/page/1/size/10")).value(QStringLiteral("total")).toInt(), 2);
}

TEST_F(ForumInteractionsTest, TwoPraisesSentAtOnceAreBothCounted)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject before = student.getJson(QStringLiteral("posts_uia/post_type/2/post_id/10011,10012"));
    // Both requests are in flight together on one manager.
    QNetworkAccessManager manager;
    QList<QNetworkReply*> replies;
    for (quint64 id : {10011, 10012}) {
        QNetworkRequest request(QUrl(server().baseUrl().toString() + QStringLiteral("/mg/api/aid/uia_api_posts")));
        request.setSslConfiguration(server().clientSslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        for (const auto& [name, value] : student.headers())
            request.setRawHeader(name, value);
        replies.append(manager.post(request, QJsonDocument(praiseBody(2, id)).toJson()));
    }
    testsupport::waitUntil([&] { return replies.at(0)->isFinished() && replies.at(1)->isFinished(); }, std::chrono::seconds(30));
    for (QNetworkReply* reply : replies) {
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        EXPECT_FALSE(QJsonDocument::fromJson(reply->readAll()).object().contains(QStringLiteral("code")));
        reply->deleteLater();
    }
    const QJsonArray counts = student.get(QStringLiteral("posts_uia/post_type/2/post_id/10011,10012,10063")).jsonArray();
    ASSERT_EQ(counts.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject praise = counts.at(i).toObject().value(QStringLiteral("p")).toObject();
        EXPECT_EQ(praise.value(QStringLiteral("done")).toInt(), 1);
    }
    const QJsonObject floorPost = counts.at(2).toObject();
    EXPECT_EQ(floorPost.value(QStringLiteral("oid")).toInteger(), qint64(kFloorPost));
    EXPECT_EQ(floorPost.value(QStringLiteral("p")).toObject().value(QStringLiteral("num")).toInt(), 25);
    EXPECT_EQ(floorPost.value(QStringLiteral("p")).toObject().value(QStringLiteral("done")).toInt(), 0);
    EXPECT_EQ(floorPost.value(QStringLiteral("r")).toObject().value(QStringLiteral("num")).toInt(), 12 + 24)
        << "its floors and their comments";
    Q_UNUSED(before);
}

TEST_F(ForumInteractionsTest, PraiseListPagesByTime)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    QList<int> sizes;
    qint64 maxTs = 0;
    qint64 previous = std::numeric_limits<qint64>::max();
    for (int guard = 0; guard < 5; ++guard) {
        const QJsonObject page = student.getJson(
            maxTs ? QStringLiteral("praise_api_list/post_type/2/post_id/%1/max_ts/%2/size/10").arg(kFloorPost).arg(maxTs)
                  : QStringLiteral("praise_api_list/post_type/2/post_id/%1/size/10").arg(kFloorPost));
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), 25);
        sizes.append(int(page.value(QStringLiteral("users")).toArray().size()));
        if (sizes.last() == 0)
            break;
        EXPECT_LT(page.value(QStringLiteral("max_ts")).toInteger(), previous);
        previous = page.value(QStringLiteral("min_ts")).toInteger();
        maxTs = previous;
    }
    EXPECT_EQ(sizes, (QList<int>{10, 10, 5, 0}));
}

TEST_F(ForumInteractionsTest, SearchFindsEscapedKeywordsInBothForms)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    struct Case {
        QString keyword;
        int total;
    };
    const QList<Case> cases{{QStringLiteral("a b/c"), 1}, {QStringLiteral("校园"), 45}, {QStringLiteral("TESTING NOTES"), 1}};
    for (const Case& test : cases) {
        const QString escaped = ForumTestClient::escape(test.keyword);
        const QJsonObject byPath = student.getJson(QStringLiteral("posts_search/keyword/%1/page/1/size/20").arg(escaped));
        // The query form: the escaped text escaped once more, as a query encoder does.
        const QString twice = QString::fromLatin1(escaped.toLatin1().toPercentEncoding());
        const QJsonObject byQuery = student.getJson(QStringLiteral("posts_search?keyword=%1&page=1&size=20").arg(twice));
        for (const QJsonObject& reply : {byPath, byQuery}) {
            EXPECT_EQ(reply.value(QStringLiteral("total")).toInt(), test.total) << test.keyword.toStdString();
            const QJsonObject first = reply.value(QStringLiteral("posts")).toArray().at(0).toObject();
            EXPECT_TRUE(first.value(QStringLiteral("match_text")).toString().contains(test.keyword, Qt::CaseInsensitive))
                << test.keyword.toStdString();
            EXPECT_EQ(first.value(QStringLiteral("id")), first.value(QStringLiteral("post")).toObject().value(QStringLiteral("tid")));
        }
    }
    QList<int> sizes;
    for (int page = 1; page <= 4; ++page)
        sizes.append(int(student.getJson(QStringLiteral("posts_search/keyword/%1/page/%2/size/20")
                                             .arg(ForumTestClient::escape(QStringLiteral("校园")))
                                             .arg(page))
                             .value(QStringLiteral("posts"))
                             .toArray()
                             .size()));
    EXPECT_EQ(sizes, (QList<int>{20, 20, 5, 0}));
    // The team whose name holds "&" and "/" is found by its escaped name; the complex search
    // counts each kind.
    const QJsonObject teams = student.getJson(
        QStringLiteral("team_search/keyword/%1/page/1/size/20").arg(ForumTestClient::escape(QStringLiteral("r&d/"))));
    EXPECT_EQ(teams.value(QStringLiteral("total")).toInt(), 1);
    const QJsonObject complex = student.getJson(
        QStringLiteral("team_search?keyword=%1")
            .arg(QString::fromLatin1(ForumTestClient::escape(QStringLiteral("篮球")).toLatin1().toPercentEncoding())));
    EXPECT_EQ(complex.value(QStringLiteral("teamtotal")).toInt(), 1);
    EXPECT_EQ(complex.value(QStringLiteral("communitytotal")).toInt(), 1);
    EXPECT_EQ(complex.value(QStringLiteral("community")).toArray().size(), 1);
    EXPECT_EQ(student.get(QStringLiteral("posts_search?keyword=&page=1&size=20")).status, 400);
}

TEST_F(ForumInteractionsTest, NewsPagesTopicsAndDetails)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    QList<int> sizes;
    qint64 maxTs = 0;
    for (int size : {21, 10, 10, 10, 10}) {
        const QJsonObject page = student.getJson(maxTs ? QStringLiteral("posts_list/region_type/1/max_ts/%1/size/%2").arg(maxTs).arg(size)
                                                       : QStringLiteral("posts_list/region_type/1/size/%1").arg(size));
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), 45);
        sizes.append(int(page.value(QStringLiteral("data")).toArray().size()));
        if (sizes.last() == 0)
            break;
        maxTs = page.value(QStringLiteral("min_ts")).toInteger();
    }
    EXPECT_EQ(sizes, (QList<int>{21, 10, 10, 4, 0}));

    // Both topics list 25 items; the kinds answer their own detail type only.
    QList<quint64> topics;
    QHash<QString, quint64> byKind;
    maxTs = 0;
    for (int guard = 0; guard < 5; ++guard) {
        const QJsonObject page = student.getJson(maxTs ? QStringLiteral("posts_list/region_type/1/max_ts/%1/size/20").arg(maxTs)
                                                       : QStringLiteral("posts_list/region_type/1/size/20"));
        for (const auto& value : page.value(QStringLiteral("data")).toArray()) {
            const QJsonObject item = value.toObject();
            const QString kind = item.value(QStringLiteral("post_type")).toString();
            byKind.insert(kind, quint64(item.value(QStringLiteral("post_id")).toInteger()));
            if (kind == QLatin1String("topic"))
                topics.append(quint64(item.value(QStringLiteral("post_id")).toInteger()));
        }
        if (page.value(QStringLiteral("data")).toArray().isEmpty())
            break;
        maxTs = page.value(QStringLiteral("min_ts")).toInteger();
    }
    ASSERT_EQ(topics.size(), 2);
    for (quint64 topic : topics)
        EXPECT_EQ(pageSizesByTime(student, QStringLiteral("posts_list/region_type/32/region_id/%1/").arg(topic), 10),
                  (QList<int>{10, 10, 5, 0}));
    struct Case {
        QString kind;
        int type;
        bool found;
    };
    const QList<Case> cases{{QStringLiteral("news"), 3, true},     {QStringLiteral("news"), 6, false}, {QStringLiteral("topic"), 5, true},
                            {QStringLiteral("gallery"), 6, true}, {QStringLiteral("gallery"), 3, false}};
    for (const Case& test : cases) {
        const QJsonObject detail = student.getJson(
            QStringLiteral("posts_detail/post_type/%1/post_id/%2").arg(test.type).arg(byKind.value(test.kind)));
        EXPECT_EQ(detail.value(QStringLiteral("code")).toString(), test.found ? QString() : QStringLiteral("105010202"))
            << test.kind.toStdString() << " as " << test.type;
    }
    // Praise as a plain news item and as a gallery.
    for (const auto& [type, kind] : {std::pair{3, QStringLiteral("news")}, std::pair{6, QStringLiteral("gallery")}}) {
        const QJsonObject praised = student.json("POST", QStringLiteral("uia_api_posts"), praiseBody(type, byKind.value(kind)));
        EXPECT_FALSE(praised.contains(QStringLiteral("code"))) << kind.toStdString();
        EXPECT_TRUE(student.getJson(QStringLiteral("posts_detail/post_type/%1/post_id/%2").arg(type).arg(byKind.value(kind)))
                        .value(QStringLiteral("praised"))
                        .toBool());
        EXPECT_EQ(student.getJson(QStringLiteral("praise_api_list/post_type/%1/post_id/%2/size/10").arg(type).arg(byKind.value(kind)))
                      .value(QStringLiteral("total"))
                      .toInt(),
                  1);
    }
}

TEST_F(ForumInteractionsTest, ANewsCommentIsPublishedAndDeleted)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject first = student.getJson(QStringLiteral("posts_list/region_type/1/size/1"));
    const quint64 news = quint64(first.value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("post_id")).toInteger());
    const QJsonObject comment = student.json(
        "POST", QStringLiteral("posts_post"),
        {{QStringLiteral("post_type"), 8}, {QStringLiteral("region_type"), 512}, {QStringLiteral("region_id"), qint64(news)},
         {QStringLiteral("content"), QStringLiteral("好消息")}, {QStringLiteral("at_uids"), QStringLiteral("")}, {QStringLiteral("from_string"), QStringLiteral("")},
         {QStringLiteral("location"), QStringLiteral("")}, {QStringLiteral("birthplace"), QStringLiteral("")}, {QStringLiteral("to_rid"), 0}});
    const qint64 rid = comment.value(QStringLiteral("rid")).toInteger();
    ASSERT_GT(rid, 0);
    const QString list = QStringLiteral("posts_list/region_type/512/region_id/%1/post_type/8/size/10").arg(news);
    EXPECT_EQ(ids(student.getJson(list), QStringLiteral("data"), QStringLiteral("rid")).value(0), quint64(rid));
    const QJsonObject removed = student.json("DELETE", QStringLiteral("posts_delete/post_type/8/post_id/%1").arg(rid));
    EXPECT_EQ(removed.value(QStringLiteral("rid")).toInteger(), rid);
    EXPECT_FALSE(ids(student.getJson(list), QStringLiteral("data"), QStringLiteral("rid")).contains(quint64(rid)));
}
