// The IM server and the server lookup inside the stand-in backend: the IM login takes the
// passport sessions the REST logins open, groups are the seed's, the lookup names the IM
// server, the client's configuration names both, and their controls sit on the control port.
#include "DevServerImFixture.h"
#include "ImServerFixture.h"

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Seeded people: a teacher (in the class group 500001, category 5, not in 500002) and a
// student of the class.
constexpr quint64 kTeacher = 200001;
constexpr quint64 kStudent = 100001;

TEST_F(DevServerImTest, ImLoginTakesThePassportSessionOfItsUser)
{
    const QString sid = login(u"T2001"_s, u"tv200001"_s);
    ASSERT_FALSE(sid.isEmpty());
    EXPECT_EQ(imClient(kStudent)->verify(sid), 401) << "another user's session";
    EXPECT_EQ(imClient(kTeacher)->verify(u"not-a-session"_s), 401);

    auto teacher = imClient(kTeacher);
    ASSERT_TRUE(teacher->logIn(sid, "113|iPhone|17|1.0|tovane"));
    // The seed's groups and the unit-wide group, by the types their categories map to.
    const struct {
        QString gid;
        quint16 type;
        quint16 status;
    } groups[] = {{u"500001"_s, 10, 200}, {u"1001-u"_s, 20, 200}, {u"500002"_s, 0, 403}, {u"500001"_s, 0, 404}};
    for (const auto& group : groups) {
        const auto answer = teacher->request(cmd::GroupLogin, bodies::groupKey(group.gid, group.type));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, group.status) << group.gid.toStdString() << "/" << group.type;
    }
    EXPECT_EQ(teacher->request(cmd::Msg, bodies::msg(kStudent, "明天见"))->status, 200);
    EXPECT_EQ(teacher->request(cmd::Msg, bodies::msg(999999, "nobody"))->status, 404);

    // An expired session no longer opens the IM link.
    ASSERT_EQ(control("POST", u"/control/sessions/expire"_s, {{u"sid"_s, sid}}).status, 200);
    EXPECT_EQ(imClient(kTeacher)->verify(sid), 401);
}

TEST_F(DevServerImTest, LookupAndConfigurationNameTheImServer)
{
    QTcpSocket lookup;
    lookup.connectToHost(QHostAddress::LocalHost, server->lookupPort());
    ASSERT_TRUE(lookup.waitForConnected(5000));
    lookup.write(QByteArray::fromHex("4D3D2D1D 0200 00000000 0700 00000001 00000000"));
    QByteArray reply;
    while (lookup.waitForReadyRead(5000))
        reply += lookup.readAll();
    ASSERT_GE(reply.size(), 38);
    QDataStream body(reply.mid(20));
    body.setByteOrder(QDataStream::LittleEndian);
    quint32 address = 0;
    quint16 port = 0;
    body >> address >> port;
    EXPECT_EQ(address, 0x7F000001u);
    EXPECT_EQ(port, server->imPort());
    EXPECT_EQ(reply.mid(38), "SFS|127.0.0.1:" + QByteArray::number(server->port()));

    const QVariantMap node = server->clientConfig().sysConfig().value(u"OUTER_SERVER"_s).toMap();
    const QVariantMap ims = node.value(u"IMS_API_URL"_s).toMap();
    const QVariantMap lbs = node.value(u"LBS_API_URL"_s).toMap();
    EXPECT_EQ(ims.value(u"ip"_s).toString(), u"127.0.0.1"_s);
    EXPECT_EQ(ims.value(u"port"_s).toUInt(), server->imPort());
    EXPECT_EQ(lbs.value(u"main_url"_s).toString(), u"127.0.0.1"_s);
    EXPECT_EQ(lbs.value(u"main_port"_s).toUInt(), server->lookupPort());
}

TEST_F(DevServerImTest, ImControlsAnswerOnTheControlPort)
{
    const QString sid = login(u"T2001"_s, u"tv200001"_s);
    auto teacher = imClient(kTeacher);
    ASSERT_TRUE(teacher->logIn(sid, "113|iPhone|17|1.0|tovane"));

    const auto listed = control("GET", u"/control/im/connections"_s);
    ASSERT_EQ(listed.status, 200);
    const QJsonArray connections = listed.body.value(u"connections"_s).toArray();
    ASSERT_EQ(connections.size(), 1);
    EXPECT_EQ(connections[0][u"uid"_s].toString(), QString::number(kTeacher));
    EXPECT_EQ(connections[0][u"stage"_s].toString(), u"logged-in"_s);

    const auto silenced = control("POST", u"/control/im/answering"_s, {{u"command"_s, 17}, {u"answer"_s, false}});
    ASSERT_EQ(silenced.status, 200);
    EXPECT_EQ(silenced.body.value(u"unanswered"_s).toArray(), QJsonArray({17}));
    teacher->send(cmd::KeepAlive);
    EXPECT_TRUE(teacher->quietFor(std::chrono::milliseconds(300)));
    ASSERT_EQ(control("POST", u"/control/im/answering"_s, {{u"command"_s, 17}, {u"answer"_s, true}}).status, 200);
    EXPECT_TRUE(teacher->request(cmd::KeepAlive));

    const auto dropped = control("POST", u"/control/im/drop"_s, {{u"uid"_s, QString::number(kTeacher)}});
    ASSERT_EQ(dropped.status, 200);
    EXPECT_EQ(dropped.body.value(u"dropped"_s).toInt(), 1);
    EXPECT_TRUE(teacher->waitForClosed());

    ASSERT_EQ(control("POST", u"/control/lookup"_s, {{u"paused"_s, true}}).body.value(u"paused"_s), QJsonValue(true));
    QTcpSocket lookup;
    lookup.connectToHost(QHostAddress::LocalHost, server->lookupPort());
    ASSERT_TRUE(lookup.waitForConnected(5000));
    lookup.write(QByteArray::fromHex("4D3D2D1D 0200 00000000 0700 00000001 00000000"));
    EXPECT_FALSE(lookup.waitForReadyRead(300));
    ASSERT_EQ(control("POST", u"/control/lookup"_s, {{u"paused"_s, false}}).status, 200);
    EXPECT_TRUE(lookup.bytesAvailable() > 0 || lookup.waitForReadyRead(5000));

    for (const auto& [path, body] : {std::pair{u"/control/im/drop"_s, QJsonObject{{u"uid"_s, u"x"_s}}},
                                     std::pair{u"/control/im/answering"_s, QJsonObject{{u"command"_s, 70000}, {u"answer"_s, false}}},
                                     std::pair{u"/control/im/answering"_s, QJsonObject{{u"command"_s, 17}}},
                                     std::pair{u"/control/lookup"_s, QJsonObject{{u"paused"_s, u"yes"_s}}}}) {
        const auto refused = control("POST", path, body);
        EXPECT_EQ(refused.status, 400) << path.toStdString();
        EXPECT_FALSE(refused.body.value(u"msg"_s).toString().isEmpty());
    }
}

TEST_F(DevServerImTest, PushAndJoinControlsReachTheSeededUsers)
{
    // The running club (500003, a group of category 2, IM type 0) is owned by a student;
    // 张磊 (100001) is not in it.
    constexpr quint64 kOwner = 100003;
    const QString club = u"500003"_s;
    auto owner = imClient(kOwner);
    ASSERT_TRUE(owner->logIn(login(u"2021110103"_s, u"tv100003"_s), "113|iPhone|17|1.0|tovane"));
    auto student = imClient(kStudent);
    ASSERT_TRUE(student->logIn(login(u"2021110101"_s, u"tv100001"_s), "113|iPhone|17|1.0|tovane"));
    ASSERT_EQ(student->request(cmd::SetApns, testwire::Body().str(QByteArrayLiteral("0a1b2c")).u16(1))->status, 200);
    const QJsonArray listed = control("GET", u"/control/im/connections"_s).body.value(u"connections"_s).toArray();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1][u"pushToken"_s].toString(), u"0a1b2c"_s);

    // A relation request (type 65) to the student.
    const QJsonObject relation{{u"uid"_s, QString::number(kStudent)}, {u"command"_s, 31},     {u"type"_s, 65},
                               {u"sender"_s, QString::number(kOwner)},  {u"content"_s, u"加个好友"_s}};
    const auto pushed = control("POST", u"/control/im/push"_s, relation);
    ASSERT_EQ(pushed.status, 200);
    EXPECT_EQ(pushed.body.value(u"queued"_s), QJsonValue(true));
    const auto message = student->expect(cmd::SrvMsg);
    ASSERT_TRUE(message);
    EXPECT_EQ(bodies::readSrvMsg(message->body)->content, "加个好友");

    // A group system message given by its fields, and one given as its block.
    const QJsonObject quit{{u"uid"_s, QString::number(kOwner)}, {u"command"_s, 65346}, {u"gid"_s, club},
                           {u"msgType"_s, 10004},              {u"content"_s, QJsonObject{{u"uids"_s, QJsonArray{100014}}}}};
    ASSERT_EQ(control("POST", u"/control/im/push"_s, quit).status, 200);
    auto item = owner->expect(cmd::GroupSysMsg);
    ASSERT_TRUE(item);
    EXPECT_EQ(bodies::readGroupItem(cmd::GroupSysMsg, item->body)->block, testwire::Body().u16(1).u64(100014).bytes());
    QJsonObject raw = quit;
    raw.remove(u"content"_s);
    raw.insert(u"block"_s, QString::fromLatin1(QByteArray("\x00\x00", 2).toBase64()));
    ASSERT_EQ(control("POST", u"/control/im/push"_s, raw).status, 200);
    item = owner->expect(cmd::GroupSysMsg);
    ASSERT_TRUE(item);
    EXPECT_EQ(bodies::readGroupItem(cmd::GroupSysMsg, item->body)->block, QByteArray(2, 0));

    // The student asks to join; the owner agrees; the student's group login is then accepted.
    EXPECT_EQ(student->request(cmd::GroupLogin, bodies::groupKey(club))->status, 403);
    const QJsonObject join{{u"uid"_s, QString::number(kStudent)}, {u"gid"_s, club}, {u"message"_s, u"我也想跑步"_s}};
    ASSERT_EQ(control("POST", u"/control/im/join-request"_s, join).status, 200);
    ASSERT_TRUE(owner->expect(cmd::GroupPrivSysMsg));
    const auto approved = owner->request(
        cmd::GroupApprove, testwire::Body().str(club).u16(0).u64(kStudent).u16(0).u8(1).str(QByteArray()));
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->status, 200);
    EXPECT_TRUE(student->expect(cmd::GroupOutsider));
    EXPECT_TRUE(student->expect(cmd::GroupNotice));
    EXPECT_EQ(student->request(cmd::GroupLogin, bodies::groupKey(club))->status, 200);

    // The owner posts into the group: the member logged in to it gets it as a group message.
    const QJsonObject post{{u"gid"_s, club}, {u"msgType"_s, 2}, {u"sender"_s, QString::number(kOwner)}, {u"text"_s, u"周六晨跑取消"_s}};
    ASSERT_EQ(control("POST", u"/control/im/post"_s, post).status, 200);
    const auto posted = student->expect(cmd::GroupMsg);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(posted->body.contains(u"周六晨跑取消"_s.toUtf8()));

    const struct {
        const char* path;
        QJsonObject body;
        int status;
    } refusals[] = {
        {"/control/im/push", {{u"uid"_s, 999999}, {u"command"_s, 31}, {u"type"_s, 0}, {u"content"_s, u"x"_s}}, 404},
        {"/control/im/push", {{u"uid"_s, 100001}, {u"command"_s, 65344}, {u"gid"_s, club}, {u"msgType"_s, 0}}, 400},
        {"/control/im/push", {{u"uid"_s, 100001}, {u"command"_s, 31}, {u"type"_s, 256}, {u"content"_s, u"x"_s}}, 400},
        {"/control/im/push", {{u"uid"_s, 100001}, {u"command"_s, 65346}, {u"gid"_s, club}, {u"msgType"_s, 97}}, 400},
        {"/control/im/push",
         {{u"uid"_s, 100001}, {u"command"_s, 65352}, {u"gid"_s, club}, {u"msgType"_s, 10005}, {u"block"_s, u"%%"_s}},
         400},
        {"/control/im/push",
         {{u"uid"_s, 100001}, {u"command"_s, 65352}, {u"gid"_s, club}, {u"msgType"_s, 10005},
          {u"content"_s, QJsonObject{{u"operator"_s, 1}, {u"uids"_s, QJsonArray{u"x"_s}}}}},
         400},
        {"/control/im/join-request", {{u"uid"_s, 100001}, {u"gid"_s, u"1001-u"_s}, {u"groupType"_s, 20}}, 409},
        {"/control/im/join-request", {{u"uid"_s, 100014}, {u"gid"_s, club}}, 409},
        {"/control/im/join-request", {{u"uid"_s, 100001}, {u"gid"_s, u"500009"_s}}, 404},
        {"/control/im/join-request", {{u"uid"_s, 100001}}, 400},
        {"/control/im/post", {{u"gid"_s, club}, {u"msgType"_s, 5}, {u"sender"_s, 100003}, {u"text"_s, u"x"_s}}, 400},
        {"/control/im/post", {{u"gid"_s, club}, {u"sender"_s, 999999}, {u"text"_s, u"x"_s}}, 404},
        {"/control/im/post", {{u"gid"_s, u"500009"_s}, {u"sender"_s, 100003}, {u"text"_s, u"x"_s}}, 404},
        {"/control/im/post", {{u"gid"_s, club}, {u"text"_s, u"x"_s}}, 400},
    };
    for (const auto& refusal : refusals) {
        const auto answer = control("POST", QString::fromLatin1(refusal.path), refusal.body);
        EXPECT_EQ(answer.status, refusal.status) << QJsonDocument(refusal.body).toJson().toStdString();
        EXPECT_FALSE(answer.body.value(u"msg"_s).toString().isEmpty());
    }
}

} // namespace
