#include "SquareFixture.h"

#include <QJsonDocument>

using namespace devserver_test;
using namespace devserver_test::forum_seed;
using namespace devserver_test::square_seed;

namespace {

class AppMessagesTest : public SquareTest {
protected:
    // An acknowledgement is never answered: a heartbeat after it shows it was read.
    static void acknowledge(ImTestClient& client, quint16 command, const QByteArray& body)
    {
        client.send(command, body);
        ASSERT_TRUE(client.request(cmd::KeepAlive));
    }

    // The application messages kept for the client, in the order they were kept: (store id,
    // message). The offline fetch hands them out newest first.
    static QList<std::pair<quint64, bodies::SrvMsg>> kept(ImTestClient& client)
    {
        QList<std::pair<quint64, bodies::SrvMsg>> found;
        const auto stored = client.fetchOffline();
        EXPECT_TRUE(stored);
        for (const auto& item : stored.value_or(QList<ImTestClient::Stored>())) {
            const auto message = item.command == cmd::SrvMsg ? bodies::readSrvMsg(item.body) : std::nullopt;
            if (message && (message->type == 100 || message->type == 101 || message->type == 200))
                found.prepend({item.omsId, *message});
        }
        return found;
    }

    // The group messages (65344) of a start-receiving answer's push, as (type, block).
    static QList<std::pair<quint16, QByteArray>> groupPush(const QByteArray& body)
    {
        testwire::Reader reader(body);
        reader.str();
        reader.u16();
        QList<std::pair<quint16, QByteArray>> messages;
        const quint16 count = reader.u16();
        for (quint16 i = 0; i < count; ++i) {
            reader.u64();
            const quint16 type = reader.u16();
            reader.u32();
            messages.append({type, reader.str()});
        }
        EXPECT_TRUE(reader.ok() && reader.atEnd());
        return messages;
    }
};

} // namespace

TEST_F(AppMessagesTest, SeededMessagesWaitAtLoginUntilAcknowledged)
{
    const QString sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
    auto im = imClient(kStudentUid, sid);
    const auto messages = kept(*im);
    ASSERT_EQ(messages.size(), 10);

    struct Expected {
        quint8 type;
        quint64 sender;
        quint32 appid;
        QString code;
    };
    const QList<Expected> expected{{100, 0, 61, QStringLiteral("6101")},  {100, 0, 61, QStringLiteral("6101")},
                                   {101, 0, 60, QStringLiteral("6001")},  {100, 0, 9123, QStringLiteral("9191")},
                                   {100, 0, 9112, QStringLiteral("2102")}, {100, 0, 9301, QStringLiteral("9301")},
                                   {200, 0, 61, QStringLiteral("6101")},  {100, 100002, 61, QStringLiteral("6101")},
                                   {100, 0, 45, QStringLiteral("5060")},  {100, 0, 45, QStringLiteral("5060")}};
    for (int i = 0; i < expected.size(); ++i) {
        const bodies::SrvMsg& message = messages.at(i).second;
        EXPECT_EQ(message.type, expected[i].type) << i;
        EXPECT_EQ(message.sender, expected[i].sender) << i;
        const auto read = message.type == 101 ? AppMessageRead::xml(message.content) : AppMessageRead::json(message.content);
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(read->appid, expected[i].appid) << i;
        EXPECT_EQ(read->permcode, expected[i].code) << i;
    }
    EXPECT_TRUE(messages.at(0).second.content.contains("<br/>"));
    EXPECT_EQ(AppMessageRead::json(messages.at(0).second.content)->bussid, QStringLiteral("B1001"));
    EXPECT_EQ(AppMessageRead::xml(messages.at(2).second.content)->business, QStringLiteral("APP_CARD"));
    EXPECT_EQ(AppMessageRead::json(messages.at(8).second.content)->msgbody.value(QStringLiteral("msg_desc")).toString(), QStringLiteral("followed"));
    EXPECT_EQ(AppMessageRead::json(messages.at(9).second.content)->msgbody.value(QStringLiteral("msg_desc")).toString(), QStringLiteral("unfollowed"));

    // One by its store id (30030), the next by its sender's point and id (36869, sender 0).
    acknowledge(*im, cmd::OfflineAckOne, bodies::offlineAck(messages.at(0).first));
    const bodies::SrvMsg& second = messages.at(1).second;
    acknowledge(*im, cmd::PointAck, bodies::pointAck(0, second.senderPoint, second.ackId));
    im.reset();
    auto again = imClient(kStudentUid, sid);
    const auto left = kept(*again);
    ASSERT_EQ(left.size(), 8);
    EXPECT_EQ(left.first().second.content, messages.at(2).second.content);
}

TEST_F(AppMessagesTest, GroupApplicationMessagesReachTheMembers)
{
    const QString sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
    auto im = imClient(kStudentUid, sid);
    const quint64 gid = quint64(squareJson(QStringLiteral("/life/api/communities/%1").arg(kStudentsOwnCommunity), sid)
                                    .value(QStringLiteral("im_gid")).toInteger());
    ASSERT_EQ(groupLogin(*im, gid), 200);

    // The seeded one comes with the history.
    const auto started = im->request(cmd::GroupStart, testwire::Body().str(QString::number(gid).toUtf8()).u16(0).u16(20));
    ASSERT_TRUE(started);
    const auto history = im->expect(cmd::GroupMsg);
    ASSERT_TRUE(history);
    const auto seeded = groupPush(history->body);
    ASSERT_EQ(seeded.size(), 1);
    EXPECT_EQ(seeded.first().first, 100);
    testwire::Reader block(seeded.first().second);
    EXPECT_EQ(block.u64(), 10000u) << "the platform's sender";

    control(QStringLiteral("/control/appmsg"), {{QStringLiteral("gid"), QString::number(gid)},
                                                {QStringLiteral("appid"), 61},
                                                {QStringLiteral("code"), QStringLiteral("6101")},
                                                {QStringLiteral("msgbody"), QStringLiteral("社团今晚开会")}});
    const auto live = im->expect(cmd::GroupMsg);
    ASSERT_TRUE(live);
    const auto pushed = groupPush(live->body);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed.first().first, 100);
    EXPECT_TRUE(pushed.first().second.contains(QStringLiteral("社团今晚开会").toUtf8()));
}

TEST_F(AppMessagesTest, AThousandPushedMessagesArriveInOrder)
{
    const QString sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
    auto im = imClient(kStudentUid, sid);
    control(QStringLiteral("/control/appmsg"), {{QStringLiteral("uid"), qint64(kStudentUid)},
                                                {QStringLiteral("appid"), 61},
                                                {QStringLiteral("code"), QStringLiteral("6101")},
                                                {QStringLiteral("msgbody"), QStringLiteral("批量")},
                                                {QStringLiteral("count"), 1000}});
    for (int i = 1; i <= 1000; ++i) {
        const auto message = nextServerMessage(*im);
        ASSERT_TRUE(message) << i;
        ASSERT_EQ(message->type, 100);
        const auto read = AppMessageRead::json(message->content);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->msgbody.isEmpty(), true) << "a plain text body";
        ASSERT_TRUE(message->content.contains(QStringLiteral("批量 #%1\"").arg(i).toUtf8())) << i;
    }
    const HttpResult refused = controls().postJson(QStringLiteral("/control/appmsg"), {{QStringLiteral("uid"), 123}, {QStringLiteral("body"), QStringLiteral("x")}});
    EXPECT_EQ(refused.status, 404);
}
