#include "SquareFixture.h"

#include <QJsonDocument>
#include <QThread>

#include <atomic>
#include <future>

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
    ASSERT_EQ(messages.size(), 12);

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
                                   {100, 0, 45, QStringLiteral("5060")},  {100, 0, 45, QStringLiteral("5060")},
                                   {101, 0, 11, QStringLiteral("1112")},  {100, 0, 45, QStringLiteral("1001")}};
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
    ASSERT_EQ(left.size(), 10);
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

TEST_F(AppMessagesTest, TheUnitWideGroupsMessageIsAcknowledgedBy65089)
{
    const QString sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
    const QByteArray unitWide = "1001-u";
    // Logged in to the group (type 20), a point starts receiving: the answer names the newest
    // id and the member's acknowledged one; the history follows it, before a heartbeat's answer.
    const auto start = [&](ImTestClient& client, quint64* acknowledged) {
        EXPECT_EQ(client.request(cmd::GroupLogin, testwire::Body().str(unitWide).u16(20))->status, 200);
        const auto answer = client.request(cmd::GroupStart, testwire::Body().str(unitWide).u16(20).u16(20));
        EXPECT_TRUE(answer && answer->status == 200);
        testwire::Reader reader(answer ? answer->body : QByteArray());
        reader.str();
        reader.u16();
        // The newest ids of the four streams, then the acknowledged ones (group messages first).
        for (int stream = 0; stream < 4; ++stream)
            reader.u64();
        *acknowledged = reader.u64();
        EXPECT_TRUE(client.request(cmd::KeepAlive));
    };

    auto im = imClient(kStudentUid, sid);
    quint64 acknowledged = 0;
    start(*im, &acknowledged);
    EXPECT_EQ(acknowledged, 0u);
    const auto history = im->expect(cmd::GroupMsg, std::nullopt, std::chrono::milliseconds(0));
    ASSERT_TRUE(history) << "the seeded message comes with the history";
    testwire::Reader reader(history->body);
    EXPECT_EQ(reader.str(), unitWide);
    EXPECT_EQ(reader.u16(), 20);
    ASSERT_EQ(reader.u16(), 1);
    const quint64 id = reader.u64();
    EXPECT_EQ(reader.u16(), 100);
    reader.u32();
    const QByteArray block = reader.str();
    EXPECT_TRUE(reader.ok() && reader.atEnd());
    testwire::Reader chat(block);
    EXPECT_EQ(chat.u64(), 10000u) << "the platform's sender";
    EXPECT_TRUE(block.contains(QStringLiteral("全校通知").toUtf8()));

    im->send(cmd::GroupAck, testwire::Body().str(unitWide).u16(20).u64(id));
    ASSERT_TRUE(im->request(cmd::KeepAlive)) << "the acknowledgement has been read";
    auto again = std::make_unique<ImTestClient>(kStudentUid);
    ASSERT_TRUE(again->connectTo(server().imPort()));
    ASSERT_TRUE(again->logIn(sid, "112|Linux|6.1|1.0|tovane"));
    start(*again, &acknowledged);
    EXPECT_EQ(acknowledged, id);
    EXPECT_FALSE(again->expect(cmd::GroupMsg, std::nullopt, std::chrono::milliseconds(0))) << "acknowledged, not handed out again";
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

namespace {

// The count URL of the platform: app/msgcounturl's template, filled in as the client does.
class AppMessageCountTest : public AppMessagesTest {
protected:
    void SetUp() override
    {
        AppMessagesTest::SetUp();
        m_sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
        ASSERT_FALSE(m_sid.isEmpty());
    }

    QString countUrl(quint32 appid, const QString& codes)
    {
        const HttpResult reply = http().get(QStringLiteral("/app/msgcounturl?appid=%1&code=%2").arg(appid).arg(codes),
                                            TestHttpClient::sessionCookie(m_sid));
        EXPECT_EQ(reply.status, 200);
        return reply.json().value(QStringLiteral("url")).toString();
    }
    // The counts by code, or an empty object when the count URL did not answer 200.
    static QJsonObject counts(TestHttpClient& client, QString url, const QString& sid, quint64 uid)
    {
        url.replace(QLatin1String("{SID}"), sid).replace(QLatin1String("{UID}"), QString::number(uid));
        const QString base = client.baseUrl().toString(QUrl::StripTrailingSlash);
        const HttpResult reply = client.get(url.mid(base.size()), TestHttpClient::sessionCookie(sid));
        return reply.status == 200 ? reply.json() : QJsonObject();
    }
    QJsonObject counts(quint32 appid, const QString& codes) { return counts(http(), countUrl(appid, codes), m_sid, kStudentUid); }
    // One code's count; -1 when it is missing.
    int count(quint32 appid, const QString& code) { return counts(appid, code).value(code).toInt(-1); }

    void pushTo(quint64 uid, QJsonObject body)
    {
        body.insert(QStringLiteral("uid"), qint64(uid));
        control(QStringLiteral("/control/appmsg"), body);
    }

    QString m_sid;
};

} // namespace

TEST_F(AppMessageCountTest, CountsAreTheUnacknowledgedMessagesOfEachCode)
{
    const QString template61 = countUrl(61, QStringLiteral("6101"));
    EXPECT_TRUE(template61.contains(QLatin1String("{SID}")) && template61.contains(QLatin1String("{UID}"))) << template61.toStdString();
    EXPECT_TRUE(countUrl(77, QStringLiteral("7701")).isEmpty()) << "no count URL for an application the platform does not know";

    // The seed, before any acknowledgement.
    const struct {
        quint32 appid;
        const char* codes;
        QJsonObject expected;
    } seeded[] = {
        {61, "6101", {{QStringLiteral("6101"), 4}}}, // two plain, the type 200, the one a user sent
        {60, "6001", {{QStringLiteral("6001"), 1}}},
        {45, "5060,5061", {{QStringLiteral("5060"), 2}, {QStringLiteral("5061"), 0}}},
        {9123, "9191", {{QStringLiteral("9191"), 1}}},
        {21, "2101", {{QStringLiteral("2101"), 0}}},
    };
    for (const auto& c : seeded)
        EXPECT_EQ(counts(c.appid, QString::fromLatin1(c.codes)), c.expected) << c.appid << " " << c.codes;

    // Acknowledged by store id (30030) and by sender and id (36877): two fewer.
    auto im = imClient(kStudentUid, m_sid);
    const auto messages = kept(*im);
    ASSERT_GE(messages.size(), 2);
    acknowledge(*im, cmd::OfflineAckOne, bodies::offlineAck(messages.at(0).first));
    acknowledge(*im, cmd::PointAckOne, bodies::pointAck(0, 0, messages.at(1).second.ackId));
    EXPECT_EQ(count(61, QStringLiteral("6101")), 2);

    // A live message is not kept and not counted; a kept one is, from the moment it arrives.
    const QJsonObject app61{{QStringLiteral("appid"), 61}, {QStringLiteral("code"), QStringLiteral("6101")},
                            {QStringLiteral("msgbody"), QStringLiteral("在线")}};
    QJsonObject live = app61;
    live.insert(QStringLiteral("live"), true);
    pushTo(kStudentUid, live);
    ASSERT_TRUE(nextServerMessage(*im));
    EXPECT_EQ(count(61, QStringLiteral("6101")), 2);
    pushTo(kStudentUid, app61);
    const auto kept61 = nextServerMessage(*im);
    ASSERT_TRUE(kept61);
    EXPECT_EQ(count(61, QStringLiteral("6101")), 3);
    // Everything up to it from sender 0's point (36869) goes at once; the one 王刚 sent stays.
    acknowledge(*im, cmd::PointAck, bodies::pointAck(0, kept61->senderPoint, kept61->ackId));
    EXPECT_EQ(count(61, QStringLiteral("6101")), 1);
    EXPECT_EQ(count(60, QStringLiteral("6001")), 0);
    EXPECT_EQ(count(45, QStringLiteral("5060")), 0);
}

TEST_F(AppMessageCountTest, CountUrlRefusals)
{
    const QString url = countUrl(61, QStringLiteral("6101"));
    const QString base = http().baseUrl().toString(QUrl::StripTrailingSlash);
    const QString teacherSid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    const auto filled = [&](const QString& sid, const QString& uid) {
        return QString(url).replace(QLatin1String("{SID}"), sid).replace(QLatin1String("{UID}"), uid).mid(base.size());
    };
    const struct {
        const char* name;
        QString path;
        int status;
    } cases[] = {
        {"a dead session", filled(QStringLiteral("no-such-session"), QString::number(kStudentUid)), 401},
        {"another user's counts", filled(teacherSid, QString::number(kStudentUid)), 403},
        {"a uid that is no number", filled(m_sid, QStringLiteral("12x")), 400},
        {"no code", QStringLiteral("/app/msgcount?appid=61&sid=%1&uid=%2").arg(m_sid).arg(kStudentUid), 400},
        {"a template without a session", QStringLiteral("/app/msgcounturl?appid=61&code=6101"), 401},
        {"a template without an id", QStringLiteral("/app/msgcounturl?appid=&code=6101"), 400},
    };
    for (const auto& c : cases) {
        const auto headers = c.path.startsWith(QLatin1String("/app/msgcounturl")) && c.status != 401
                                 ? TestHttpClient::sessionCookie(m_sid)
                                 : TestHttpClient::Headers();
        EXPECT_EQ(http().get(c.path, headers).status, c.status) << c.name;
    }
}

// Sends, acknowledgements and count reads at once, each from a thread of its own: the IM
// server tells the board on its queue while the platform reads it on the backend's, and
// neither waits for the other. A deadlock would hang here rather than fail.
TEST_F(AppMessageCountTest, CountsNeverDeadlockUnderConcurrentSendsAndAcks)
{
    constexpr int kRounds = 8;
    constexpr int kPerRound = 75;
    constexpr int kTotal = kRounds * kPerRound;
    const QString url = countUrl(21, QStringLiteral("2101"));
    const QUrl baseUrl = http().baseUrl();
    const QUrl controlUrl = controls().baseUrl();
    const QSslConfiguration ssl = server().clientSslConfiguration();
    const quint16 imPort = server().imPort();
    const QString sid = m_sid;

    std::promise<bool> loggedIn;
    std::atomic<bool> sending{true};
    std::atomic<int> acknowledged{0};
    std::atomic<int> badCounts{0};
    std::atomic<int> reads{0};

    // Takes every message as it comes and acknowledges it, one by one (36877) and every tenth
    // with everything before it (36869); then a heartbeat shows the server read them all.
    std::unique_ptr<QThread> acker(QThread::create([&] {
        ImTestClient im(kStudentUid);
        const bool in = im.connectTo(imPort) && im.logIn(sid, "112|Linux|6.1|1.0|tovane");
        loggedIn.set_value(in);
        if (!in)
            return;
        for (int i = 1; i <= kTotal; ++i) {
            const auto message = nextServerMessage(im);
            if (!message)
                return;
            if (i % 10 == 0)
                im.send(cmd::PointAck, bodies::pointAck(0, message->senderPoint, message->ackId));
            else
                im.send(cmd::PointAckOne, bodies::pointAck(0, message->senderPoint, message->ackId));
            acknowledged.store(i);
        }
        im.request(cmd::KeepAlive);
    }));
    acker->start();
    ASSERT_TRUE(loggedIn.get_future().get());

    std::unique_ptr<QThread> sender(QThread::create([&] {
        TestHttpClient client(controlUrl, QSslConfiguration());
        for (int round = 0; round < kRounds; ++round)
            client.postJson(QStringLiteral("/control/appmsg"), {{QStringLiteral("uid"), qint64(kStudentUid)},
                                                                {QStringLiteral("appid"), 21},
                                                                {QStringLiteral("code"), QStringLiteral("2101")},
                                                                {QStringLiteral("msgbody"), QStringLiteral("并发")},
                                                                {QStringLiteral("count"), kPerRound}});
        sending.store(false);
    }));
    std::unique_ptr<QThread> reader(QThread::create([&] {
        TestHttpClient client(baseUrl, ssl);
        while (sending.load() || acknowledged.load() < kTotal) {
            const QJsonObject answer = counts(client, url, sid, kStudentUid);
            const QJsonValue count = answer.value(QStringLiteral("2101"));
            if (!count.isDouble() || count.toInt() < 0 || count.toInt() > kTotal)
                ++badCounts;
            ++reads;
        }
    }));
    sender->start();
    reader->start();
    sender->wait();
    acker->wait();
    reader->wait();

    EXPECT_EQ(acknowledged.load(), kTotal);
    EXPECT_EQ(badCounts.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(count(21, QStringLiteral("2101")), 0);
}

TEST_F(AppMessageCountTest, CopiesLiveMessagesAndPrivateGroupMessages)
{
    auto phone = imClient(kStudentUid, m_sid);
    auto pc = std::make_unique<ImTestClient>(kStudentUid);
    ASSERT_TRUE(pc->connectTo(server().imPort()));
    ASSERT_TRUE(pc->logIn(m_sid, "112|Linux|6.1|1.0|tovane"));

    // A copy of what the phone sent reaches the PC alone, naming the phone.
    pushTo(kStudentUid, {{QStringLiteral("command"), 36868}, {QStringLiteral("point"), qint64(phone->point())},
                         {QStringLiteral("receiver"), 100002}, {QStringLiteral("body"), QStringLiteral("{\"appid\":61}")}});
    const auto copy = pc->expect(cmd::OwnMsg);
    ASSERT_TRUE(copy);
    testwire::Reader reader(copy->body);
    EXPECT_EQ(reader.u8(), 100);
    EXPECT_EQ(reader.u64(), phone->point());
    EXPECT_EQ(reader.u64(), 100002u);
    reader.u32();
    EXPECT_EQ(reader.str(), "{\"appid\":61}");
    EXPECT_EQ(reader.str(), "113|iPhone|17|1.0|tovane");
    reader.u64();
    EXPECT_TRUE(reader.ok() && reader.atEnd());
    // A live message after it: the phone's next packet is that, not a copy.
    pushTo(kStudentUid, {{QStringLiteral("live"), true}, {QStringLiteral("appid"), 61},
                         {QStringLiteral("code"), QStringLiteral("6101")}, {QStringLiteral("msgbody"), QStringLiteral("标记")}});
    const auto next = phone->next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->command, cmd::SrvMsg);
    ASSERT_TRUE(pc->expect(cmd::SrvMsg));
    const auto stored = kept(*phone);
    EXPECT_FALSE(std::any_of(stored.cbegin(), stored.cend(), [](const auto& item) { return item.second.content.contains("标记"); }))
        << "a live message was kept";

    // A group's private message of type 100 from the platform's sender, kept until acknowledged.
    const quint64 gid = quint64(squareJson(QStringLiteral("/life/api/communities/%1").arg(square_seed::kStudentsOwnCommunity), m_sid)
                                    .value(QStringLiteral("im_gid")).toInteger());
    pushTo(kStudentUid, {{QStringLiteral("command"), 65348}, {QStringLiteral("gid"), QString::number(gid)},
                         {QStringLiteral("appid"), 61}, {QStringLiteral("code"), QStringLiteral("6101")},
                         {QStringLiteral("msgbody"), QStringLiteral("私信")}});
    for (ImTestClient* point : {phone.get(), pc.get()}) {
        const auto pushed = point->expect(cmd::GroupPrivMsg);
        ASSERT_TRUE(pushed);
        const auto item = bodies::readGroupItem(cmd::GroupPrivMsg, pushed->body);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->gid, QString::number(gid));
        EXPECT_EQ(item->msgType, 100);
        testwire::Reader block(item->block);
        EXPECT_EQ(block.u64(), 10000u) << "the platform's sender";
        EXPECT_TRUE(item->block.contains(QStringLiteral("私信").toUtf8()));
    }
    pc.reset();
    auto again = imClient(kStudentUid, m_sid);
    EXPECT_TRUE(again->expect(cmd::GroupPrivMsg)) << "kept for a point that logs in";

    const struct {
        const char* name;
        QJsonObject body;
    } refused[] = {
        {"a copy into a group", {{QStringLiteral("command"), 36868}, {QStringLiteral("gid"), QStringLiteral("1")}, {QStringLiteral("body"), QStringLiteral("x")}}},
        {"a live copy", {{QStringLiteral("command"), 36868}, {QStringLiteral("uid"), qint64(kStudentUid)}, {QStringLiteral("live"), true}, {QStringLiteral("body"), QStringLiteral("x")}}},
        {"a private message without its group", {{QStringLiteral("command"), 65348}, {QStringLiteral("uid"), qint64(kStudentUid)}, {QStringLiteral("body"), QStringLiteral("x")}}},
        {"a private message of type 101", {{QStringLiteral("command"), 65348}, {QStringLiteral("uid"), qint64(kStudentUid)}, {QStringLiteral("gid"), QStringLiteral("1")}, {QStringLiteral("type"), 101}, {QStringLiteral("body"), QStringLiteral("x")}}},
        {"an unknown command", {{QStringLiteral("command"), 32}, {QStringLiteral("uid"), qint64(kStudentUid)}, {QStringLiteral("body"), QStringLiteral("x")}}},
        {"live that is no boolean", {{QStringLiteral("uid"), qint64(kStudentUid)}, {QStringLiteral("live"), QStringLiteral("yes")}, {QStringLiteral("body"), QStringLiteral("x")}}},
    };
    for (const auto& c : refused)
        EXPECT_EQ(controls().postJson(QStringLiteral("/control/appmsg"), c.body).status, 400) << c.name;
}
