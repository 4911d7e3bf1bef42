// Group management over the IM link inside the whole backend, on the generated university:
// groups created over REST are joined, approved, filled, emptied, handed over, changed, quit and
// dismissed over IM, each change told to the members as a notice and seen at once by the REST
// records and the group login.
#include "DevServerImFixture.h"
#include "ImServerFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace group_admin_test {

using namespace Qt::StringLiterals;

constexpr quint16 kPersonal = 0;
constexpr quint16 kDiscussion = 2;

// Generated staff no other test logs in as: passwords "tv" and the uid, job numbers "T" and
// 2000 more than the uid's last digits.
struct Staff {
    quint64 uid;
    QString jobNumber;
};
const Staff kAnna{200011, u"T2011"_s};
const Staff kBen{200012, u"T2012"_s};
const Staff kCleo{200013, u"T2013"_s};

// The notice entry types.
constexpr quint16 kDismissed = 10001, kInfoChanged = 10003, kQuit = 10004, kAdded = 10005, kRemoved = 10006,
                  kToApprove = 10007, kApproved = 10008, kRolesUpdated = 10009;

QByteArray memberList(const QString& gid, const QList<quint64>& uids)
{
    testwire::Body body;
    body.str(gid).u16(kPersonal).u16(quint16(uids.size()));
    for (quint64 uid : uids)
        body.u64(uid);
    return body.str(QByteArray());
}

QByteArray handOver(const QString& gid, quint64 uid)
{
    return testwire::Body().str(gid).u16(kPersonal).u16(1).u16(16).u16(1).u64(uid);
}

QByteArray withText(const QString& gid, const QByteArray& text)
{
    return testwire::Body().str(gid).u16(kPersonal).str(text);
}

QByteArray approval(const QString& gid, quint64 applicant, quint8 result, const QByteArray& reason)
{
    return testwire::Body().str(gid).u16(kPersonal).u64(applicant).u16(0).u8(result).str(reason);
}

// The ids of a uid list content block (10004: the list; 10005 and 10006: the operator first).
QList<quint64> uidsOf(const QByteArray& block, bool withOperator)
{
    testwire::Reader reader(block);
    if (withOperator)
        reader.u64();
    QList<quint64> uids;
    for (quint16 count = reader.u16(); count > 0 && reader.ok(); --count)
        uids.append(reader.u64());
    return uids;
}

class GroupAdminTest : public DevServerImTest {
protected:
    void SetUp() override
    {
        m_seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        DevServerImTest::SetUp();
    }

    struct Member {
        QString sid;
        std::unique_ptr<ImTestClient> im;
    };

    Member logIn(const Staff& staff)
    {
        Member member{login(staff.jobNumber, u"tv"_s + QString::number(staff.uid)), imClient(staff.uid)};
        EXPECT_TRUE(member.im->logIn(member.sid, "112|Linux|6.1|1.0|tovane"));
        return member;
    }

    // A personal group created over REST; its id text.
    QString createGroup(const QString& sid, int joinPermission)
    {
        const auto created = main("POST", u"/group/create"_s, sid,
                                  {{u"gname"_s, u"周末读书会"_s}, {u"introduction"_s, u"一起读书"_s},
                                   {u"joinperm"_s, joinPermission}, {u"category"_s, 2}});
        EXPECT_EQ(created.status, 201);
        return QString::number(created.body.value(u"gid"_s).toInteger());
    }

    static quint16 statusOf(ImTestClient& client, quint16 command, const QByteArray& body)
    {
        const auto answer = client.request(command, body);
        EXPECT_TRUE(answer);
        return answer ? answer->status : 0;
    }

    // The next group packet of that command reaching the client, read.
    static bodies::GroupItem pushed(ImTestClient& client, quint16 command)
    {
        const auto packet = client.expect(command);
        EXPECT_TRUE(packet) << "no " << command;
        const auto item = packet ? bodies::readGroupItem(command, packet->body) : std::nullopt;
        EXPECT_TRUE(item);
        return item.value_or(bodies::GroupItem{});
    }

    // The next notice (65352) of that entry type reaching the client; earlier notices of other
    // types, meant for the steps before, are passed over.
    static bodies::GroupItem notice(ImTestClient& client, quint16 type)
    {
        for (;;) {
            const bodies::GroupItem item = pushed(client, cmd::GroupNotice);
            if (item.msgType == type || item.gid.isEmpty())
                return item;
        }
    }

    int memberCount(const QString& gid, const QString& sid)
    {
        return main("GET", u"/group/members?gid="_s + gid, sid).body.value(u"total"_s).toInt();
    }
};

TEST_F(GroupAdminTest, AJoinWaitsForTheOwnerWhoseApprovalMakesAMember)
{
    Member anna = logIn(kAnna);
    Member ben = logIn(kBen);
    const QString gid = createGroup(anna.sid, 0);
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupLogin, bodies::groupKey(gid)), 200);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, bodies::groupKey(gid)), 403);

    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(gid, "请让我加入")), 202);
    const auto request = pushed(*anna.im, cmd::GroupPrivSysMsg);
    EXPECT_EQ(request.gid, gid);
    EXPECT_EQ(request.msgType, kToApprove);
    EXPECT_EQ(uidsOf(request.block.mid(2 + 2 + int(qstrlen("请让我加入"))), false), QList<quint64>{kBen.uid});

    EXPECT_EQ(statusOf(*ben.im, cmd::GroupApprove, approval(gid, kBen.uid, 1, "no")), 403) << "only the owner decides";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupApprove, approval(gid, kBen.uid, 1, "欢迎")), 200);
    const auto result = pushed(*ben.im, cmd::GroupOutsider);
    EXPECT_EQ(result.msgType, kApproved);
    EXPECT_EQ(result.sender, kAnna.uid);
    for (ImTestClient* member : {anna.im.get(), ben.im.get()}) {
        const auto added = pushed(*member, cmd::GroupNotice);
        EXPECT_EQ(added.msgType, kAdded);
        EXPECT_EQ(uidsOf(added.block, true), QList<quint64>{kBen.uid});
    }
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, bodies::groupKey(gid)), 200);
    EXPECT_EQ(memberCount(gid, anna.sid), 2);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(gid, "again")), 302);
}

TEST_F(GroupAdminTest, JoinAnswersFollowTheJoinPermission)
{
    Member anna = logIn(kAnna);
    Member ben = logIn(kBen);
    const QString open = createGroup(anna.sid, 1);
    const QString closed = createGroup(anna.sid, 2);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(open, "hi")), 201);
    EXPECT_EQ(pushed(*anna.im, cmd::GroupNotice).msgType, kAdded);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, bodies::groupKey(open)), 200) << "a member at once";
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(open, "hi")), 302);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(closed, "hi")), 403);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(u"4000000000"_s, "hi")), 404);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, testwire::Body().str(u"1001-u"_s).u16(20).str(QByteArray("hi"))), 302)
        << "everyone is in the unit-wide group";
}

TEST_F(GroupAdminTest, OwnerAddsRemovesChangesHandsOverAndDismissesWithNotices)
{
    Member anna = logIn(kAnna);
    Member ben = logIn(kBen);
    Member cleo = logIn(kCleo);
    const QString gid = createGroup(anna.sid, 2);
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupAddMember, memberList(gid, {kBen.uid})), 401) << "not logged in to it";
    ASSERT_EQ(statusOf(*anna.im, cmd::GroupLogin, bodies::groupKey(gid)), 200);

    // Adding: the members hear of the new ones; the new ones log in.
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupAddMember, memberList(gid, {kBen.uid, kCleo.uid})), 200);
    EXPECT_EQ(uidsOf(notice(*cleo.im, kAdded).block, true), (QList<quint64>{kBen.uid, kCleo.uid}));
    EXPECT_EQ(notice(*ben.im, kAdded).msgType, kAdded);
    EXPECT_EQ(notice(*anna.im, kAdded).msgType, kAdded);
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupAddMember, memberList(gid, {kBen.uid})), 403) << "in it already";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupAddMember, memberList(gid, {999999999})), 404) << "nobody";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupAddMember, memberList(gid, {})), 405);
    for (Member* member : {&ben, &cleo})
        ASSERT_EQ(statusOf(*member->im, cmd::GroupLogin, bodies::groupKey(gid)), 200);

    // A member may do none of the owner's things.
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupRemoveMember, memberList(gid, {kCleo.uid})), 404);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupModify, withText(gid, "{\"gid\": " + gid.toUtf8() + "}")), 403);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupChangeRole, handOver(gid, kBen.uid)), 403);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupDismiss, bodies::groupKey(gid)), 403);
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupRemoveMember, memberList(gid, {kAnna.uid})), 403) << "not oneself";

    // Changing the information: the members get the change as sent, the record shows it.
    const QByteArray change = "{\"gid\": " + gid.toUtf8() + ", \"notice\": \"周六下午三点\"}";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupModify, withText(gid, "{\"gid\": 1}")), 400) << "another group's id";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupModify, withText(gid, "[]")), 400);
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupModify, withText(gid, change)), 200);
    const auto changed = notice(*ben.im, kInfoChanged);
    EXPECT_EQ(changed.msgType, kInfoChanged);
    EXPECT_EQ(changed.block, change);
    EXPECT_EQ(main("GET", u"/group/info?gid="_s + gid, ben.sid).body.value(u"notice"_s).toString(), u"周六下午三点"_s);

    // Removing: the removed one hears it and is out.
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupRemoveMember, memberList(gid, {kCleo.uid})), 200);
    const auto removed = notice(*cleo.im, kRemoved);
    EXPECT_EQ(removed.msgType, kRemoved);
    EXPECT_EQ(uidsOf(removed.block, true), QList<quint64>{kCleo.uid});
    EXPECT_EQ(statusOf(*cleo.im, cmd::GroupLogin, bodies::groupKey(gid)), 403);
    EXPECT_EQ(memberCount(gid, anna.sid), 2);

    // Handing over: Ben owns it, Anna may quit and Ben may not.
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupChangeRole, handOver(gid, kCleo.uid)), 404) << "no member";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupChangeRole, handOver(gid, kBen.uid)), 200);
    EXPECT_EQ(notice(*ben.im, kRolesUpdated).msgType, kRolesUpdated);
    EXPECT_EQ(main("GET", u"/group/info?gid="_s + gid, ben.sid).body.value(u"creatorid"_s).toInteger(), qint64(kBen.uid));
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupDismiss, bodies::groupKey(gid)), 403) << "no longer the owner";
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupQuit, bodies::groupKey(gid)), 403) << "the owner cannot just leave";
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupQuit, bodies::groupKey(gid)), 200);
    const auto quit = notice(*ben.im, kQuit);
    EXPECT_EQ(quit.msgType, kQuit);
    EXPECT_EQ(uidsOf(quit.block, false), QList<quint64>{kAnna.uid});

    // Dismissing: the last member hears it, and the group is gone everywhere.
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupDismiss, bodies::groupKey(gid)), 200);
    EXPECT_EQ(notice(*ben.im, kDismissed).msgType, kDismissed);
    EXPECT_EQ(main("GET", u"/group/info?gid="_s + gid, ben.sid).status, 404);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, bodies::groupKey(gid)), 404);
}

TEST_F(GroupAdminTest, DiscussionMembersChangedOverRestReachTheImLink)
{
    Member anna = logIn(kAnna);
    Member ben = logIn(kBen);
    const auto created = main("POST", u"/discussion/create"_s, anna.sid,
                              {{u"gname"_s, u"课题讨论"_s}, {u"uid"_s, QJsonArray{qint64(kCleo.uid), qint64(kAnna.uid)}}});
    ASSERT_EQ(created.status, 201);
    const QString gid = QString::number(created.body.value(u"gid"_s).toInteger());
    const QByteArray key = bodies::groupKey(gid, kDiscussion);
    ASSERT_EQ(statusOf(*anna.im, cmd::GroupLogin, key), 200);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, key), 403);

    ASSERT_EQ(main("POST", u"/discussion/add"_s, anna.sid, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{qint64(kBen.uid)}}}).status,
              200);
    ASSERT_EQ(statusOf(*ben.im, cmd::GroupLogin, key), 200);
    testwire::Body text;
    text.str(gid).u16(kDiscussion).u16(0).str(QByteArray("开会了"));
    EXPECT_EQ(statusOf(*anna.im, cmd::GroupSend, text), 200);
    EXPECT_TRUE(ben.im->expect(cmd::GroupMsg)) << "the new member gets the group's messages";

    ASSERT_EQ(main("POST", u"/discussion/quit"_s, ben.sid, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{qint64(kBen.uid)}}}).status,
              200);
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupLogin, key), 403);
}

TEST_F(GroupAdminTest, AliveCheckEchoesAreRecordedAndScriptedStatusesAnswerInPlace)
{
    Member anna = logIn(kAnna);
    const QString gid = createGroup(anna.sid, 1);
    ASSERT_EQ(control("POST", u"/control/im/alive-check"_s, {{u"uid"_s, qint64(kAnna.uid)}, {u"gid"_s, gid}}).status, 200);
    const auto check = anna.im->expect(cmd::GroupAliveCheck);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->body, bodies::groupKey(gid));
    anna.im->send(cmd::GroupAliveCheck, check->body);
    QJsonArray echoes;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        echoes = control("GET", u"/control/im/alive-checks"_s).body.value(u"echoes"_s).toArray();
        return !echoes.isEmpty();
    }));
    EXPECT_EQ(echoes[0][u"uid"_s].toString(), QString::number(kAnna.uid));
    EXPECT_EQ(echoes[0][u"gid"_s].toString(), gid);
    EXPECT_EQ(echoes[0][u"point"_s].toString(), QString::number(anna.im->point()));
    EXPECT_TRUE(anna.im->quietFor(std::chrono::milliseconds(100))) << "an echo is not answered";

    // The next two joins get the scripted status, with the group key; the third is handled.
    Member ben = logIn(kBen);
    ASSERT_EQ(control("POST", u"/control/im/answer-next"_s, {{u"command"_s, cmd::GroupJoin}, {u"status"_s, 500}, {u"times"_s, 2}})
                  .status,
              200);
    for (int i = 0; i < 2; ++i) {
        const auto answer = ben.im->request(cmd::GroupJoin, withText(gid, "hi"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 500);
        EXPECT_EQ(answer->body, bodies::groupKey(gid));
    }
    EXPECT_EQ(statusOf(*ben.im, cmd::GroupJoin, withText(gid, "hi")), 201);

    for (const auto& [path, body] :
         {std::pair{u"/control/im/alive-check"_s, QJsonObject{{u"uid"_s, 999999999}, {u"gid"_s, gid}}},
          std::pair{u"/control/im/alive-check"_s, QJsonObject{{u"uid"_s, qint64(kAnna.uid)}}},
          std::pair{u"/control/im/answer-next"_s, QJsonObject{{u"command"_s, 70000}, {u"status"_s, 500}}}}) {
        const auto refused = control("POST", path, body);
        EXPECT_TRUE(refused.status == 400 || refused.status == 404) << path.toStdString() << " " << refused.status;
        EXPECT_FALSE(refused.body.value(u"msg"_s).toString().isEmpty());
    }
}

} // namespace group_admin_test
