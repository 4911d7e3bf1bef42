// A seeded user of the whole stand-in backend logs in (the job-number login's REST call, as the
// login module makes it) and the IM link, pointed at the backend by the configuration it
// writes, reaches online.
#include "devserver/core/DevServer.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"
#include "user/net/UserNet.h"

#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(IMLoginEndToEndTest, ASeededUserLoggedInAgainstTheBackendGoesOnline)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    testsupport::FakeServices services;
    testsupport::TempDir state;
    const std::shared_ptr<devserver::DevServer> server = testsupport::startStandInBackend(state);
    ASSERT_NE(server, nullptr);

    // What the entry point and the launch make: the configuration first, on this thread, as the
    // process's set-up reads it (it trusts the backend's authority, which takes a while).
    (void)ZqBaseFileConfigManager::shareManager();
    const auto service = im::IMService::instance();
    service->prepare();
    UserNet::instance();
    im::LoginNet::instance();

    // The job-number login of the seed's teacher.
    QNetworkAccessManager network;
    QNetworkRequest request(server->baseUrl().resolved(QUrl(QStringLiteral("/passport/login1"))));
    request.setSslConfiguration(server->clientSslConfiguration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject login{{QStringLiteral("account"), QStringLiteral("T2001")},
                            {QStringLiteral("password"), QStringLiteral("tv200001")},
                            {QStringLiteral("unitcode"), QStringLiteral("1001")},
                            {QStringLiteral("blowfish"), QStringLiteral("demo-blowfish")},
                            {QStringLiteral("clientinfo"), QJsonObject()}};
    std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(login).toJson()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }, 20s));
    ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << reply->errorString().toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(quint64(answer.value(QStringLiteral("uid")).toInteger()));
    user.setDwUnitId(quint32(answer.value(QStringLiteral("unitid")).toInteger()));
    user.setStrSid(answer.value(QStringLiteral("sid")).toString());
    ASSERT_NE(user.qwUid(), 0u);

    // What the conversation list does once it has loaded.
    service->setCanConnect(true);
    service->onLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return service->status() == im::IMService::Online; }, 20s));
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(service->nPort(), server->imPort());
}

} // namespace
