// The public-service accounts inside the stand-in backend, on the generated 2,000-student
// university: the seeded accounts and their histories over the IM link, messages stored and
// pushed by the test controls, menu answers, and follows made on another point.
#include "ImServerFixture.h"
#include "TestPublicWire.h"

#include "devserver/core/DevServer.h"

#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#ifdef TOVANE_UNIVERSITY_SEED

// A named namespace: the test sources are compiled together, and the other files' unnamed ones
// hold names like these.
namespace devserver_public_test {

using namespace Qt::StringLiterals;

// The demo teacher, who follows the compulsory account 3000001 (its history holds every
// message type: ten messages) and the card account 3000002, but not 3000012.
constexpr quint64 kTeacher = 200001;
const QString kCompulsory = u"3000001"_s;
const QString kCard = u"3000002"_s;
const QString kCareers = u"3000012"_s;
constexpr int kShowcaseHistory = 10;

class DevServerPublicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::DevServerOptions options;
        options.stateFolder = m_state.path();
        options.seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        auto started = devserver::DevServer::start(options);
        ASSERT_TRUE(started.ok()) << started.error().localizedDescription().toStdString();
        server = std::move(started).value();
        controls = std::make_unique<testsupport::BackendControl>(server->controlUrl());
    }

    // The teacher's job-number login over HTTPS; the session id.
    QString teacherSession()
    {
        QNetworkRequest request(server->baseUrl().resolved(QUrl(u"/passport/login1"_s)));
        request.setSslConfiguration(server->clientSslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply* reply = m_network.post(
            request, R"({"account": "T2001@1001", "password": "tv200001", "blowfish": "bf", "clientinfo": {}})");
        EXPECT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        const QString sid = QJsonDocument::fromJson(reply->readAll()).object().value(u"sid"_s).toString();
        reply->deleteLater();
        return sid;
    }

    // A point of the teacher, logged in to the IM server.
    std::unique_ptr<ImTestClient> teacherPoint(const QByteArray& description = "113|iPhone|17|1.0|tovane")
    {
        if (m_sid.isEmpty())
            m_sid = teacherSession();
        auto client = std::make_unique<ImTestClient>(kTeacher);
        EXPECT_TRUE(client->connectTo(server->imPort()));
        EXPECT_TRUE(client->logIn(m_sid, description));
        return client;
    }

    static quint16 statusOf(ImTestClient& client, quint16 command, const QByteArray& body)
    {
        const auto answer = client.request(command, body);
        return answer ? answer->status : 0;
    }

    testsupport::TempDir m_state;
    QNetworkAccessManager m_network;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<testsupport::BackendControl> controls;
    QString m_sid;
};

TEST_F(DevServerPublicTest, StoredMessagesComeAsBothKindsAndAcknowledgementsRemoveThem)
{
    controls->post(u"/control/psp/offline"_s, {{u"uid"_s, qint64(kTeacher)}, {u"accounts"_s, 2}, {u"count"_s, 5}});
    auto point = teacherPoint();
    ASSERT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(kCompulsory)), 200);
    const auto answer = point->request(cmd::PspStart, pspwire::start(kCompulsory, 88));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const QList<pspwire::Message> messages = pspwire::receive(*point, kShowcaseHistory + 5);
    ASSERT_EQ(messages.size(), kShowcaseHistory + 5);
    EXPECT_TRUE(point->quietFor(std::chrono::milliseconds(100)));

    // The history: every message type, as application messages; then the stored ones, both
    // kinds in turn.
    QList<QByteArray> types;
    for (const auto& message : messages.first(kShowcaseHistory)) {
        EXPECT_EQ(message.command, cmd::PspAppMsg);
        const qsizetype at = message.document.indexOf("<type>");
        types.append(message.document.mid(at + 6, message.document.indexOf("</type>") - at - 6));
    }
    EXPECT_EQ(types, (QList<QByteArray>{"1", "2", "3", "4", "5", "5", "7", "8", "8", "8"}));
    EXPECT_TRUE(messages[1].document.contains("/ops/down.php?k=demo-photo.jpg"));
    EXPECT_TRUE(messages[2].document.contains("/ofs/down.php?uid=200001&amp;k=demovoice01"));
    EXPECT_TRUE(messages[4].document.contains("sid={sid}")) << "article links leave the session to the client";
    const auto mine = messages.mid(kShowcaseHistory);
    for (qsizetype i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].command, i % 2 == 0 ? cmd::PspAppMsg : cmd::PspUserMsg) << "stored message " << i;
        EXPECT_TRUE(mine[i].document.contains("离线消息")) << "stored message " << i;
    }

    point->send(cmd::PspAckUser, pspwire::ack(kCompulsory, mine[3].id));
    point->send(cmd::PspAckApp, pspwire::ack(kCompulsory, mine[4].id));
    ASSERT_TRUE(point->request(cmd::KeepAlive)) << "acknowledgements are not answered: a round trip orders them";
    // A new point of the same user asks again: nothing is left.
    auto pc = teacherPoint("112|Linux|6.1|1.0|tovane");
    ASSERT_EQ(statusOf(*pc, cmd::PspLogin, pspwire::key(kCompulsory)), 200);
    const auto again = pc->request(cmd::PspStart, pspwire::start(kCompulsory, 88));
    ASSERT_TRUE(again);
    const auto marks = pspwire::readStartAnswer(again->body);
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->ackedApplication, mine[4].id);
    EXPECT_EQ(marks->ackedUser, mine[3].id);
    EXPECT_TRUE(pc->quietFor(std::chrono::milliseconds(200)));
}

TEST_F(DevServerPublicTest, PushesMenuAnswersAndChangesReachTheOnlineFollower)
{
    auto point = teacherPoint();
    for (const QString& pspid : {kCompulsory, kCard}) {
        ASSERT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(pspid)), 200);
        ASSERT_EQ(statusOf(*point, cmd::PspStart, pspwire::start(pspid, 0)), 200); // asks for none
    }

    controls->post(u"/control/psp/push"_s, {{u"pspid"_s, kCard}, {u"type"_s, 5}, {u"several"_s, false}});
    auto pushed = pspwire::receive(*point, 1);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0].pspid, kCard);
    EXPECT_EQ(pushed[0].command, cmd::PspAppMsg);
    EXPECT_TRUE(pushed[0].document.contains("<contents><item href="));

    controls->post(u"/control/psp/push"_s,
                   {{u"pspid"_s, kCard}, {u"type"_s, 1}, {u"uid"_s, qint64(kTeacher)}, {u"text"_s, u"只给你"_s}});
    pushed = pspwire::receive(*point, 1);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0].command, cmd::PspUserMsg);
    EXPECT_TRUE(pushed[0].document.contains("只给你"));

    // A menu entry's event gets a message id, then the account's answer.
    const auto reply = point->request(cmd::PspReply, pspwire::reply(kCard, pspwire::menuEvent(u"BALANCE"_s)));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_GT(pspwire::readReplyAnswer(reply->body).value_or(0), 0u);
    pushed = pspwire::receive(*point, 1);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0].command, cmd::PspUserMsg);
    EXPECT_TRUE(QString::fromUtf8(pushed[0].document).contains(u"52.30"_s));

    // Changes are told as notifications: the logo (part 2), then the deregistration (part 3).
    controls->post(u"/control/psp/change"_s, {{u"pspid"_s, kCard}, {u"part"_s, u"logo"_s}});
    controls->post(u"/control/psp/deregister"_s, {{u"pspid"_s, kCard}});
    pushed = pspwire::receive(*point, 2);
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_TRUE(pushed[0].document.contains("<change part=\"2\"/>"));
    EXPECT_TRUE(pushed[1].document.contains("<change part=\"3\"/>"));
}

TEST_F(DevServerPublicTest, FollowsOverImAndOnAnotherPoint)
{
    auto point = teacherPoint();
    EXPECT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(kCareers)), 403);
    EXPECT_EQ(statusOf(*point, cmd::PspUnsubscribe, pspwire::key(kCompulsory)), 403) << "the compulsory account";

    // Followed on another point (the controls stand for it): this point is told.
    controls->post(u"/control/psp/subscription"_s,
                   {{u"uid"_s, qint64(kTeacher)}, {u"pspid"_s, kCareers}, {u"subscribed"_s, true}});
    const auto told = point->expect(cmd::PspSubscribed);
    ASSERT_TRUE(told);
    EXPECT_EQ(pspwire::readKey(told->body), kCareers);
    EXPECT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(kCareers)), 200);

    controls->post(u"/control/psp/subscription"_s,
                   {{u"uid"_s, qint64(kTeacher)}, {u"pspid"_s, kCareers}, {u"subscribed"_s, false}});
    EXPECT_TRUE(point->expect(cmd::PspUnsubscribed));
    EXPECT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(kCareers)), 403);

    // Followed over IM, it may be logged in to.
    EXPECT_EQ(statusOf(*point, cmd::PspSubscribe, pspwire::key(kCareers)), 200);
    EXPECT_EQ(statusOf(*point, cmd::PspLogin, pspwire::key(kCareers)), 200);
}

} // namespace devserver_public_test

#endif // TOVANE_UNIVERSITY_SEED
