#include "MediaBackendTest.h"

#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/PicRequestNet.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <atomic>
#include <thread>

void MediaBackendTest::SetUp()
{
    MessageTestEnvironment::SetUp();
    server = testsupport::startStandInBackend(configDir);
    ASSERT_NE(server, nullptr);
    ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
    ZqBaseFileConfigManager::shareManager().setShareFileServerURL(server->baseUrl().toString());
    im = std::make_shared<IMInterfaceInstance>();
    im->handleNotifyDidLogin();
}

void MediaBackendTest::TearDown()
{
    PicRequestNet::instance().setDelegate({});
    AudioRequestNet::instance().setDelegate({});
    FileRequestNet::instance().setDelegate({});
    im.reset();
    CurUserInfo::instance().setStrSid(QString());
    server.reset();
    MessageTestEnvironment::TearDown();
}

void MediaBackendTest::inBackground(const std::function<void()>& block)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        block();
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, testsupport::kBackendPatience));
    worker.join();
}

void MediaBackendTest::script(const QString& path, int status, const QJsonValue& body, int times)
{
    testsupport::BackendControl(server->controlUrl())
        .post(QStringLiteral("/control/script"), QJsonObject{{QStringLiteral("path"), path},
                                                             {QStringLiteral("status"), status},
                                                             {QStringLiteral("body"), body},
                                                             {QStringLiteral("times"), times}});
}

int MediaBackendTest::count(const QString& path) const
{
    return testsupport::BackendControl(server->controlUrl()).count(path);
}

bool MediaBackendTest::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray MediaBackendTest::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
