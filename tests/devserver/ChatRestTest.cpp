#include "DevServerFixture.h"

#include "devserver/core/DemoFiles.h"

#include <QRegularExpression>
#include <QUrl>

using namespace devserver_test;
namespace files = devserver::DemoFiles;

namespace {

class ChatRestTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        m_session = TestHttpClient::sessionCookie(m_sid);
    }

    QString m_sid;
    TestHttpClient::Headers m_session;
};

TEST_F(ChatRestTest, GroupAndDiscussionRecords)
{
    const HttpResult group = http().get(QStringLiteral("/group/info?gid=500002"), m_session);
    ASSERT_EQ(group.status, 200);
    const QJsonObject record = group.json();
    EXPECT_EQ(record.value(QStringLiteral("gid")).toInteger(), 500002);
    EXPECT_EQ(record.value(QStringLiteral("gname")).toString(), QStringLiteral("英语角"));
    EXPECT_EQ(record.value(QStringLiteral("creatorid")).toInteger(), 200002);
    EXPECT_EQ(record.value(QStringLiteral("category")).toInt(), 1);
    EXPECT_EQ(record.value(QStringLiteral("membernum")).toInt(), 6);
    EXPECT_EQ(record.value(QStringLiteral("spell2")).toString(), QStringLiteral("yyj"));
    EXPECT_EQ(record.value(QStringLiteral("videotype")).toInt(), 0);

    const HttpResult discussion = http().get(QStringLiteral("/discussion/info?gid=600001"), m_session);
    ASSERT_EQ(discussion.status, 200);
    EXPECT_EQ(discussion.json().value(QStringLiteral("gname")).toString(), QStringLiteral("课程设计讨论"));
    EXPECT_EQ(discussion.json().value(QStringLiteral("user_count")).toInt(), 4);

    const QString outsider = jobNumberLogin(QStringLiteral("2022120101"), QStringLiteral("tv100011"));
    const struct {
        const char* path;
        TestHttpClient::Headers session;
        int status;
    } refusals[] = {
        {"/group/info?gid=999999", m_session, 404},
        {"/group/info?gid=600001", m_session, 404}, // a discussion is no group
        {"/discussion/info?gid=500001", m_session, 404},
        {"/group/info?gid=abc", m_session, 400},
        {"/group/info?gid=-5", m_session, 400},
        {"/discussion/info?gid=", m_session, 400},
        {"/discussion/info?gid=600001", TestHttpClient::sessionCookie(outsider), 403},
        {"/group/info?gid=500002", {}, 401},
    };
    for (const auto& r : refusals) {
        const HttpResult reply = http().get(QString::fromLatin1(r.path), r.session);
        EXPECT_EQ(reply.status, r.status) << r.path;
        EXPECT_TRUE(reply.hasMessage()) << r.path << " answers {\"msg\"}";
    }
}

TEST_F(ChatRestTest, FriendDynamicsOfEachKindAndNothingNewer)
{
    const QString base = http().baseUrl().toString();
    const struct {
        quint64 uid;
        const char* business;
    } cases[] = {{100002, "SIGNATURE"}, {100003, "MICROBLOG"}, {100001, "PHOTO"}};
    for (const auto& c : cases) {
        const HttpResult reply = http().get(QStringLiteral("/api/dynamic_msgs/%1/friends?time=86400.000000").arg(c.uid),
                                            {{"Cookie", "KIVSID=" + m_sid.toLatin1()}});
        ASSERT_EQ(reply.status, 200) << c.uid;
        const QJsonObject dynamic = reply.json();
        EXPECT_EQ(dynamic.value(QStringLiteral("uid")).toInteger(), qint64(c.uid));
        EXPECT_EQ(dynamic.value(QStringLiteral("business")).toString(), QLatin1String(c.business));
        const QJsonObject body = dynamic.value(QStringLiteral("jsonbody")).toObject();
        EXPECT_FALSE(body.value(QStringLiteral("content")).toString().isEmpty()) << c.uid;
        if (QLatin1String(c.business) == QLatin1String("MICROBLOG")) {
            EXPECT_TRUE(body.value(QStringLiteral("content")).toString().contains(QRegularExpression(QStringLiteral("<M \\d+>@[^<]+</M>"))));
            const QString picture = body.value(QStringLiteral("imagepre")).toString()
                                  + body.value(QStringLiteral("images")).toArray().first().toObject().value(QStringLiteral("path")).toString();
            ASSERT_TRUE(picture.startsWith(base));
            EXPECT_EQ(http().get(picture.mid(base.size())).status, 200) << "the picture is there";
        }
        const qint64 time = dynamic.value(QStringLiteral("time")).toInteger();
        EXPECT_EQ(http().get(QStringLiteral("/api/dynamic_msgs/%1/friends?time=%2.000000").arg(c.uid).arg(time), m_session).status, 204)
            << "nothing newer than the one shown";
    }
    const struct {
        const char* path;
        int status;
    } refusals[] = {
        {"/api/dynamic_msgs/999/friends?time=0.000000", 404},
        {"/api/dynamic_msgs/abc/friends?time=0", 400},
        {"/api/dynamic_msgs/100002/friends?time=soon", 400},
        {"/api/dynamic_msgs/100002/friends", 400},
        {"/api/dynamic_msgs/100002/enemies?time=0", 400},
    };
    for (const auto& r : refusals) {
        const HttpResult reply = http().get(QString::fromLatin1(r.path), m_session);
        EXPECT_EQ(reply.status, r.status) << r.path;
        EXPECT_TRUE(reply.hasMessage()) << r.path;
    }
}

TEST_F(ChatRestTest, FollowUnfollowAndBlackListAnswer200AndRefuseWhatCannotBe)
{
    const QByteArray form = "application/x-www-form-urlencoded";
    const struct {
        const char* what;
        QByteArray method;
        QString path;
        QByteArray body;
        int status;
    } cases[] = {
        {"follow", "POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/100002").arg(seed::kStudentUid), {}, 200},
        {"follow again", "POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/100002").arg(seed::kStudentUid), {}, 200},
        {"unfollow", "DELETE", QStringLiteral("/relation_api/idol/idol_uid/100002"), {}, 200},
        {"black list add", "POST", QStringLiteral("/api/blacklist/new"), "fid=100003", 200},
        {"black list remove", "POST", QStringLiteral("/api/blacklist/remove"), "fid=100003", 200},
        {"follow for someone else", "POST", QStringLiteral("/relation_api/idol/uid/100005/idol_uid/100002"), {}, 403},
        {"follow oneself", "POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%1").arg(seed::kStudentUid), {}, 400},
        {"follow nobody", "POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/999").arg(seed::kStudentUid), {}, 404},
        {"unfollow a word", "DELETE", QStringLiteral("/relation_api/idol/idol_uid/him"), {}, 400},
        {"black list without fid", "POST", QStringLiteral("/api/blacklist/new"), "uid=100003", 400},
        {"black list nobody", "POST", QStringLiteral("/api/blacklist/new"), "fid=999", 404},
    };
    for (const auto& c : cases) {
        TestHttpClient::Headers headers = m_session;
        if (!c.body.isEmpty())
            headers.append({"Content-Type", form});
        const HttpResult reply = http().send(c.method, c.path, c.body, headers);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.toStdString();
        EXPECT_TRUE(reply.hasMessage()) << c.what;
    }
    EXPECT_EQ(http().send("DELETE", QStringLiteral("/relation_api/idol/idol_uid/100002"), {}).status, 401);
}

TEST_F(ChatRestTest, RoamingPagesShowTheHistoryWithItsLinksAndCheckTheSid)
{
    const HttpResult chat = http().get(QStringLiteral("/imroam/chat?sid=%1&fid=100002&title=0").arg(m_sid));
    ASSERT_EQ(chat.status, 200);
    EXPECT_TRUE(chat.header("Content-Type").startsWith("text/html"));
    const QString html = QString::fromUtf8(chat.body);
    EXPECT_TRUE(html.contains(QStringLiteral("王刚"))) << "the peer speaks";
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"downloadimg:%1\"").arg(files::kPhotoKey)));
    // Every file link of the page fetches its file.
    static const QRegularExpression kFileLink(QStringLiteral("href=\"[^\"]*(/ofs/down\\.php\\?[^\"]+)\""));
    int links = 0;
    for (const auto& match : kFileLink.globalMatch(html)) {
        const HttpResult file = http().get(match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
        EXPECT_EQ(file.status, 200) << match.captured(1).toStdString();
        EXPECT_TRUE(file.header("Content-Disposition").startsWith("attachment; filename=")) << match.captured(1).toStdString();
        ++links;
    }
    EXPECT_EQ(links, 4) << "a voice and three files";

    const HttpResult group = http().get(QStringLiteral("/imroam/groupchat?sid=%1&gid=500001&title=0&category=5").arg(m_sid));
    ASSERT_EQ(group.status, 200);
    EXPECT_TRUE(QString::fromUtf8(group.body).contains(QStringLiteral("ofs/down.php")));
    EXPECT_EQ(http().get(QStringLiteral("/imroam/groupchat?sid=%1&gid=600001&title=0").arg(m_sid)).status, 200) << "a discussion";

    const struct {
        QString path;
        int status;
    } refusals[] = {
        {QStringLiteral("/imroam/chat?sid=wrong&fid=100002&title=0"), 401},
        {QStringLiteral("/imroam/chat?fid=100002&title=0"), 401},
        {QStringLiteral("/imroam/chat?sid=%1&fid=x&title=0").arg(m_sid), 400},
        {QStringLiteral("/imroam/chat?sid=%1&fid=999&title=0").arg(m_sid), 404},
        {QStringLiteral("/imroam/groupchat?sid=%1&gid=500003&title=0").arg(m_sid), 403},
        {QStringLiteral("/imroam/groupchat?sid=%1&gid=1&title=0").arg(m_sid), 404},
        {QStringLiteral("/imroam/groupchat?sid=%1&gid=500001&title=0&category=x").arg(m_sid), 400},
    };
    for (const auto& r : refusals) {
        const HttpResult reply = http().get(r.path);
        EXPECT_EQ(reply.status, r.status) << r.path.toStdString();
        EXPECT_TRUE(reply.hasMessage()) << r.path.toStdString();
    }
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("sid"), m_sid}});
    EXPECT_EQ(http().get(QStringLiteral("/imroam/chat?sid=%1&fid=100002&title=0").arg(m_sid)).status, 401)
        << "an expired session opens no page";
}

} // namespace
