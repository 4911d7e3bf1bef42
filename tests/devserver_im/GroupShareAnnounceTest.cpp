// A file uploaded to a group's shared disk over several rounds, listed by "gshare/uploade", and
// announced over the IM link to the group's online members as the upload-finished entry (97).
#include "ImServerFixture.h"
#include "ImTestClient.h"
#include "MultipartBody.h"
#include "TestHttpClient.h"

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using devserver_test::HttpResult;
using devserver_test::TestHttpClient;

// The class group 500001 (category 5, IM type 10): its owner and a student member.
constexpr quint64 kGroupOwner = 200001;
constexpr quint64 kGroupStudent = 100001;

class GroupShareAnnounceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::DevServerOptions options;
        options.stateFolder = m_state.path();
        auto started = devserver::DevServer::start(options);
        ASSERT_TRUE(started.ok()) << started.error().localizedDescription().toStdString();
        m_server = std::move(started).value();
        m_http = std::make_unique<TestHttpClient>(m_server->baseUrl(), m_server->clientSslConfiguration());
        m_controls = std::make_unique<TestHttpClient>(m_server->controlUrl(), QSslConfiguration());
    }

    QString login(const QString& jobNumber, const QString& password)
    {
        const HttpResult result = m_http->postJson(QStringLiteral("/passport/login1"),
                                                   {{QStringLiteral("account"), QString(jobNumber + QStringLiteral("@1001"))},
                                                    {QStringLiteral("password"), password},
                                                    {QStringLiteral("blowfish"), QStringLiteral("bf")},
                                                    {QStringLiteral("clientinfo"), QJsonObject()}});
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        return result.json().value(QStringLiteral("sid")).toString();
    }

    static TestHttpClient::Headers phpSession(const QString& sid) { return {{"Cookie", "PHPSESSID=" + sid.toLatin1()}}; }

    testsupport::TempDir m_state;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<TestHttpClient> m_http;
    std::unique_ptr<TestHttpClient> m_controls;
};

TEST_F(GroupShareAnnounceTest, AFileCompletedInThreeRoundsIsListedAndAnnouncedToAnOnlineMember)
{
    ASSERT_EQ(m_controls->postJson(QStringLiteral("/control/gshare"), {{QStringLiteral("roundBytes"), 1024}}).status, 200);
    ImTestClient owner(kGroupOwner);
    ASSERT_TRUE(owner.connectTo(m_server->imPort()));
    ASSERT_TRUE(owner.logIn(login(QStringLiteral("T2001"), QStringLiteral("tv200001")), "113|iPhone|17|1.0|tovane"));
    const QString student = login(QStringLiteral("2021110101"), QStringLiteral("tv100001"));

    const QByteArray data = QByteArray("week 5 lab notes\n").repeated(200).first(3000);
    const struct {
        qint64 fsize;
        int cflag;
    } rounds[] = {{1024, 0}, {2048, 0}, {3000, 1}};
    QString fkey;
    for (const auto& round : rounds) {
        devserver_test::MultipartBody form;
        form.file(QStringLiteral("upfile"), QStringLiteral("lab5.txt"), "text/plain", data);
        const HttpResult answer = m_http->post(QStringLiteral("/gshare/upload?gid=500001&category=5"), form.bytes(),
                                               form.contentType(), phpSession(student));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        EXPECT_EQ(answer.json().value(QStringLiteral("fsize")).toInteger(), round.fsize);
        EXPECT_EQ(answer.json().value(QStringLiteral("cflag")).toInt(), round.cflag);
        if (fkey.isEmpty())
            fkey = answer.json().value(QStringLiteral("fkey")).toString();
        EXPECT_EQ(answer.json().value(QStringLiteral("fkey")).toString(), fkey) << "one upload over every round";
    }

    const QJsonObject finish{{QStringLiteral("gid"), QStringLiteral("500001")}, {QStringLiteral("category"), 5},
                             {QStringLiteral("fkey"), fkey}};
    const HttpResult listed = m_http->send("POST", QStringLiteral("/gshare/uploade"),
                                           QJsonDocument(finish).toJson(QJsonDocument::Indented), phpSession(student));
    ASSERT_EQ(listed.status, 200) << listed.body.toStdString();

    const auto pushed = owner.expect(cmd::GroupSysMsg);
    ASSERT_TRUE(pushed);
    const auto item = bodies::readGroupItem(cmd::GroupSysMsg, pushed->body);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->gid, QStringLiteral("500001"));
    EXPECT_EQ(item->groupType, 10);
    EXPECT_EQ(item->msgType, 97);
    EXPECT_NE(item->id, 0u);
    testwire::Reader block(item->block);
    EXPECT_EQ(block.u64(), kGroupStudent) << "the uploader";
    block.u64();
    block.str();
    const QJsonObject announced = QJsonDocument::fromJson(block.str()).object();
    ASSERT_TRUE(block.ok() && block.atEnd());
    EXPECT_EQ(announced.value(QStringLiteral("file_key")).toString(), fkey);
    EXPECT_EQ(announced.value(QStringLiteral("fid")).toString(), listed.json().value(QStringLiteral("fid")).toString());
    EXPECT_EQ(announced.value(QStringLiteral("name")).toString(), QStringLiteral("lab5.txt"));
    EXPECT_EQ(announced.value(QStringLiteral("size")).toInteger(), data.size());
}

} // namespace
