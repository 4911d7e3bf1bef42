#include "UserBackendFixture.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Bundle.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <thread>

namespace user_test {

namespace {

// A plain-HTTP exchange with the control port, waited for on the calling thread.
QByteArray controlExchange(const QUrl& url, const QByteArray* body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    EXPECT_EQ(status, 200) << url.toString().toStdString() << ": " << answer.toStdString();
    return answer;
}

} // namespace

void UserBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    devserver::DevServerOptions options;
    options.stateFolder = m_configDir.filePath(QStringLiteral("state"));
    auto started = devserver::DevServer::start(options);
    ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
    m_server = std::move(started).value();
    const QString sysConfig = m_configDir.filePath(QStringLiteral("config/SysConfig.plist"));
    ASSERT_TRUE(m_server->clientConfig().write(sysConfig).ok());
    ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
    // Reading the configuration trusts the backend's CA.
    (void)ZqBaseFileConfigManager::shareManager();

    // The teacher's job-number login, for a live session.
    QString sid;
    inBackground([&] {
        BaseHTTPRequestOperationManager manager(m_server->baseUrl());
        std::optional<platform::Error> error;
        const auto operation = manager.POSTSynchronous(
            QStringLiteral("/passport/login1"),
            QVariantMap{{QStringLiteral("account"), QStringLiteral("T2001@1001")},
                        {QStringLiteral("password"), QStringLiteral("tv200001")},
                        {QStringLiteral("blowfish"), QStringLiteral("demo-blowfish")},
                        {QStringLiteral("clientinfo"), QVariantMap()}},
            &error);
        if (operation && !error)
            sid = operation->responseObject().toMap().value(QStringLiteral("sid")).toString();
    });
    ASSERT_FALSE(sid.isEmpty());
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kTeacherUid);
    user.setDwUnitId(kUnitId);
    user.setUserType(1);
    user.setStrSid(sid);

    const QString database = m_configDir.filePath(QStringLiteral("user.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    m_queue = DbQueue::databaseQueueWithPath(database);
    ASSERT_TRUE(m_queue);
}

void UserBackendTest::TearDown()
{
    m_server.reset();
    m_queue.reset();
    platform::Bundle::setMainResourcePath({});
}

void UserBackendTest::control(const QString& path, const QJsonObject& body)
{
    QUrl url = m_server->controlUrl();
    url.setPath(path);
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    controlExchange(url, &json);
}

int UserBackendTest::count(const QString& path)
{
    QUrl url = m_server->controlUrl();
    url.setPath(QStringLiteral("/control/counts"));
    const QJsonObject counts = QJsonDocument::fromJson(controlExchange(url, nullptr)).object();
    return counts.value(QStringLiteral("main")).toObject().value(path).toInt();
}

void UserBackendTest::inBackground(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

} // namespace user_test
